#pragma once
// The manage phase as the main game scene holds it: an event system, the run manager with its two
// phase nodes (the manage screen and a stand-in battle screen holding the battle timer), and one
// canvas with the manage screen, the touch blocker over it, and the shop and the rest popup
// under the popup agent, all from their standard builders over the shipped channels.
//
// The content is the shipped items and localisation with a small stage of the test's making:
// floor i's economy is floors[i - 1] (Forest's monsters), the character starts with
// `startingItems` in a backpack laid out by `backpackRows` with `placedItems` on it, and the game
// data has one earn-coin mastery of EarnCoinBonus coins, bought when `earnCoinMastery` is set.
// The store is empty and in memory, so the test's stage is the one played. Frames last 1/64 s
// so game time adds up exactly; the seed is fixed. The battle phase is not built: tests switch
// the modes as the battle's end would.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Battle/BattleTimer.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/GameAgent/ManageScreenTemplate.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Popup/PopupBattleRestEventTemplate.h"
#include "Core/Popup/PopupShopTemplate.h"
#include "Core/RunTestSupport.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Engine/Util/ScreenParts.h"
#include "Localization/LocalizationManager.h"
#include "StateChannels/Listener.h"
#include "StateChannels/StoredVariables.h"
#include "Support/ScenePlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputQueue.h"

namespace managephase {

using namespace platform;
using Tesk::Engine::CollectData;
using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::Listener;
using Vorlen::Core::MainGameManager;
using Vorlen::Core::ManageGameItemAgent;
using Vorlen::GameAssets::VorlenItemDataAsset;

inline constexpr float FrameSeconds = 1.f / 64.f;
inline constexpr int FramesPerSecond = 64;
inline constexpr int EarnCoinBonus = 2;
inline constexpr const char* EarnCoinKey = "5b0f7c7e-3f1a-4c55-9d0e-0a8f1f4e2c11";

// A floor's economy as a stage file lists it.
inline nlohmann::json Floor(int coinEarnOnEnter, nlohmann::json shopWeights = {{"keys", {"Common"}}, {"values", {100}}},
                            nlohmann::json restWeights = nullptr) {
  nlohmann::json floor = {{"coinEarnOnEnter", coinEarnOnEnter}, {"shopItemGradeWeight", shopWeights}};
  if (!restWeights.is_null()) floor["restEventItemGradeWeight"] = restWeights;
  return floor;
}

// An item placed on the starting backpack, as a layout file lists it.
inline nlohmann::json Placed(const std::string& item, std::vector<int> cells, int degree = 0) {
  return {{"item", "Items/" + item}, {"degree", degree}, {"equipIndices", cells}, {"chainIndices", nlohmann::json::array()}};
}

class ManagePhaseScene : public ::testing::Test {
 public:
  ManagePhaseScene()
      : backend({540, 960}), db(runtest::ShippedAssetsRoot()), runtime(RuntimeOptions{FrameSeconds, 777}), player(runtime) {
    runtest::RegisterAll();
    KeyValueStore::UseInMemory();
    RenderBackend::SetCurrent(&backend);
    InputQueue::Clear();
  }
  ~ManagePhaseScene() override {
    if (built) {
      channels.PopupState->RemoveListener(Listener<PopupType>::Of(onPopup));
      channels.EnableTouchBlock->RemoveListener(Listener<bool>::Of(onTouchBlock));
      channels.CollectCoin->RemoveListener(Listener<CollectData>::Of(onCollect));
      channels.AcquireItem->RemoveListener(Listener<const VorlenItemDataAsset*>::Of(onAcquire));
    }
    RenderBackend::SetCurrent(nullptr);
  }

  // The content and the scene; steps until the run manager is ready.
  void Build() {
    MakeContent();
    db.Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage")->SetValue("eng");
    if (earnCoinMastery) KeyValueStore::Current().SetInt(EarnCoinKey, 1);
    channels = Vorlen::Core::LoadManageScreenChannels(db);
    closePopup = db.Load<Tesk::Tools::GameEvent>("Channels/ClosePopup");
    release = db.Load<Tesk::Tools::GameEvent>("Channels/ShopElementRelease");
    rerollRequest = db.Load<Tesk::Tools::GameEvent>("Channels/ShopRerollRequest");
    analytics = db.Load<Tesk::Tools::GameEventString>("Channels/AnalyticsBuyItem");
    changeMode = db.Load<Tesk::Tools::GameEvent>("Channels/ChangeGameMode");
    auto* popupAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupAble");
    auto* sceneLoaded = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSceneLoadingCompleted");
    popupAble->SetValue(true);
    sceneLoaded->SetValue(true);
    channels.ManageItemViews->List().clear();
    channels.PopupState->AddListener(Listener<PopupType>::Of(onPopup));
    channels.EnableTouchBlock->AddListener(Listener<bool>::Of(onTouchBlock));
    channels.CollectCoin->AddListener(Listener<CollectData>::Of(onCollect));
    channels.AcquireItem->AddListener(Listener<const VorlenItemDataAsset*>::Of(onAcquire));
    built = true;

    const auto* texts = db.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    Node::Create("Localization")->AddComponent<Vorlen::Localization::LocalizationManager>()._localizationAsset = texts;
    Node* managerNode = Node::Create("MainGameManager");
    managerNode->SetActive(false);
    manager = &managerNode->AddComponent<MainGameManager>();
    manager->_delvorDataAsset = gameData;
    manager->_itemContainer = container;
    manager->_characterData = character;
    manager->_openPopupEvent = channels.PopupState;
    manager->_isOpenPopupEvent = channels.IsPopupOpen;
    manager->_sceneLoadingCompleted = sceneLoaded;
    manager->_currentStage = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentStage");
    manager->_currentFloor = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor");
    manager->_changeGameModeEvent = changeMode;
    manager->_changeFadeRangeValue = db.Load<Tesk::Tools::GameEventFloat>("Channels/ChangeFadeRange");
    manager->_acquireItemEvent = channels.AcquireItem;

    Instantiate(nullptr, "Canvas", [&](Node& node) {
      node.AddComponent<Canvas>();
      node.AddComponent<CanvasScaler>();
      RectTransform::Of(node);
      canvas = &node;
      Vorlen::Core::ManageScreenParts parts;
      parts.Channels = channels;
      parts.GameData = gameData;
      parts.Texts = texts;
      screen = Vorlen::Core::BuildManageScreen(node, parts);
      battleScreen = &Tesk::Engine::StretchedElement(node, "BattleScreen");
      timer = &battleScreen->CreateChild("Timer")->AddComponent<Vorlen::Core::BattleTimer>();
      timer->_isTimerEnd = &timerEnd;
      touchCover = &Vorlen::Core::BuildTouchBlocker(node, channels.EnableTouchBlock);
      shop = &Vorlen::Core::BuildPopupShop(node, {.Coin = channels.Coin,
                                                  .AddCoin = channels.AddCoin,
                                                  .ClosePopup = closePopup,
                                                  .ElementRelease = release,
                                                  .RerollRequest = rerollRequest,
                                                  .RerollDone = channels.ShopReroll,
                                                  .AcquireItem = channels.AcquireItem,
                                                  .AnalyticsBuyItem = analytics,
                                                  .ShowItemTooltip = channels.ShowItemTooltip,
                                                  .ExpandSlotCount = channels.ExpandSlotCount,
                                                  .ItemContainer = container,
                                                  .GameData = gameData});
      Vorlen::Core::ItemViewLook look;
      look.GameData = gameData;
      rest = &Vorlen::Core::BuildPopupBattleRestEvent(node, {.ItemContainer = container,
                                                             .ShowItemTooltip = channels.ShowItemTooltip,
                                                             .AcquireItem = channels.AcquireItem,
                                                             .ClosePopup = closePopup,
                                                             .ItemLook = look,
                                                             .Texts = {texts, channels.OnLanguageChanged}});
      auto& agent = node.AddComponent<Tesk::Engine::Meta::PopupAgent>();
      agent._enabledJoystick = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsJoystickEnabled");
      agent._popupIsOpen = channels.IsPopupOpen;
      agent._isPopupAble = popupAble;
      agent._openPopup = channels.PopupState;
      agent._closePopup = closePopup;
      agent._popups.Add(PopupType::Shop, shop);
      agent._popups.Add(PopupType::RestItemEvent, rest);
    });
    manager->_manageAgent = screen.Root;
    manager->_battleAgent = battleScreen;
    manager->_battleTimer = timer;
    managerNode->SetActive(true);
    ASSERT_TRUE(player.WaitUntil("the run to be ready", [&] { return manager->Initialized(); }));
  }

  // Steps until the manage sequence has asked for the shop and the shop is open.
  void WaitForShop() {
    ASSERT_TRUE(player.WaitUntil("the shop to open", [&] { return shop->IsActivated(); }, 10 * FramesPerSecond));
  }
  // Raises the mode change as the battle's end or the battle button would, and steps until the
  // switch has ended.
  void SwitchMode() {
    changeMode->RaiseEvent();
    ASSERT_TRUE(player.WaitUntil("the mode switch to end", [&] { return !manager->IsSwitching(); }, 10 * FramesPerSecond));
  }
  void StepSeconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * FramesPerSecond + 0.5f); ++i) runtime.Step();
  }

  static std::string OfferPath(int i) { return "Canvas/PopupShop/Panel/Offers/Offer" + std::to_string(i); }
  // Selects the offer and taps its buy button, when the selection shows one (a sold-out offer
  // can't be selected).
  void Buy(int offer) {
    player.Tap(OfferPath(offer));
    const std::string button = OfferPath(offer) + "/Buy";
    if (testsupport::ScenePlayer::FindNode(button) != nullptr) player.Tap(button);
  }
  void Reroll() { player.Tap("Canvas/PopupShop/Panel/Reroll"); }
  void CloseShop() { player.Tap("Canvas/PopupShop/Panel/Close"); }
  // Opens the shop again, as the screen's shop button does.
  void ReopenShop() {
    channels.PopupState->RaiseEvent(PopupType::Shop);
    runtime.Step();
  }
  // The offers on show: the tutorial's way of choosing them.
  void ForceOffers(const std::vector<std::string>& names) {
    PopupShopItems items;
    for (const std::string& name : names) items.push_back(Data(name));
    shop->GenerateItemForced(items);
    runtime.Step();
  }

  const VorlenItemDataAsset* Data(const std::string& name) { return db.Load<VorlenItemDataAsset>("Items/" + name); }
  Vorlen::Core::Backpack& PlayerBackpack() const { return *manager->PlayerUnit()->Backpack; }
  Vorlen::Core::Unit& PlayerUnit() const { return *manager->PlayerUnit(); }
  int Coins() const { return channels.Coin->Value(); }
  int ShownCoins() const { return channels.DisplayCoin->Value(); }
  int Purchases() const { return channels.FloorBuyCount->Value(); }
  int ExpandCount() const { return channels.ExpandSlotCount->Value(); }
  bool Blocked() const { return touchCover->ActiveInHierarchy(); }

  // The live manage-screen views of items lying in storage, in the collection's order.
  std::vector<ManageGameItemAgent*> Stored() const {
    std::vector<ManageGameItemAgent*> stored;
    for (const auto& handle : channels.ManageItemViews->List()) {
      auto* view = dynamic_cast<ManageGameItemAgent*>(handle.Get());
      if (view != nullptr && !view->IsDestroyed() && view->Placement() == ItemPlacement::Storage) stored.push_back(view);
    }
    return stored;
  }
  // The cells that show a tick box, in index order.
  std::vector<int> BoxesShown() const {
    std::vector<int> shown;
    for (size_t i = 0; i < screen.Board->_backpackSlotAgents.size(); ++i) {
      const Vorlen::Core::BackpackSlotAgent* cell = screen.Board->_backpackSlotAgents[i];
      if (cell->_expandToggle != nullptr && cell->_expandToggle->GetNode().ActiveInHierarchy()) shown.push_back(static_cast<int>(i));
    }
    return shown;
  }
  void TapCell(int index) { player.Tap(screen.Board->_backpackSlotAgents[static_cast<size_t>(index)]->LayoutRect->Position()); }
  void TapComplete() { player.Tap(testsupport::ScenePlayer::CenterOf(screen.CompleteButton->GetNode())); }

  // The popup requests heard, and when.
  struct Asked {
    PopupType Type;
    double Time;
  };
  std::vector<PopupType> PopupsAsked() const {
    std::vector<PopupType> types;
    for (const Asked& a : popupsAsked) types.push_back(a.Type);
    return types;
  }
  double TimeOf(PopupType type) const {
    for (const Asked& a : popupsAsked)
      if (a.Type == type) return a.Time;
    return -1;
  }

  // Content the test may change before Build.
  std::vector<nlohmann::json> floors = {Floor(8), Floor(6), Floor(7)};
  std::vector<std::string> backpackRows = {"........", "........", "++####++", "++####++", "++++++++", "........"};
  std::vector<nlohmann::json> placedItems;
  std::vector<std::string> startingItems;
  bool earnCoinMastery = false;

  HeadlessBackend backend;
  AssetDatabase db;
  Vorlen::GameAssets::VorlenDataAsset* gameData = nullptr;
  Vorlen::GameAssets::VorlenItemContainerAsset* container = nullptr;
  Vorlen::Core::CharacterDataAsset* character = nullptr;
  Vorlen::Core::ManageScreenChannels channels;
  Tesk::Tools::GameEvent* closePopup = nullptr;
  Tesk::Tools::GameEvent* release = nullptr;
  Tesk::Tools::GameEvent* rerollRequest = nullptr;
  Tesk::Tools::GameEventString* analytics = nullptr;
  Tesk::Tools::GameEvent* changeMode = nullptr;
  Tesk::Tools::RuntimeVariableBool timerEnd;

  // What the scene's listeners heard.
  std::vector<Asked> popupsAsked;
  std::vector<std::pair<bool, double>> touchBlocks;
  std::vector<CollectData> flights;
  std::vector<const VorlenItemDataAsset*> acquired;
  std::function<void(const PopupType&)> onPopup = [this](const PopupType& type) {
    popupsAsked.push_back({type, Time::TimeSinceStart()});
  };
  std::function<void(const bool&)> onTouchBlock = [this](const bool& block) { touchBlocks.emplace_back(block, Time::TimeSinceStart()); };
  std::function<void(const CollectData&)> onCollect = [this](const CollectData& data) { flights.push_back(data); };
  std::function<void(const VorlenItemDataAsset* const&)> onAcquire = [this](const VorlenItemDataAsset* const& item) {
    acquired.push_back(item);
  };

  Node* canvas = nullptr;
  MainGameManager* manager = nullptr;
  Vorlen::Core::ManageScreen screen;
  Node* battleScreen = nullptr;
  Vorlen::Core::BattleTimer* timer = nullptr;
  Node* touchCover = nullptr;
  Vorlen::Core::PopupShop* shop = nullptr;
  Vorlen::Core::PopupBattleRestEvent* rest = nullptr;
  // Last, so the scene is torn down while the assets it uses are still alive.
  Runtime runtime;
  testsupport::ScenePlayer player;

 private:
  using PopupShopItems = Vorlen::Core::PopupShop::ItemList;

  void MakeContent() {
    nlohmann::json keys = nlohmann::json::array(), info = nlohmann::json::array(), economy = nlohmann::json::array();
    for (size_t i = 0; i < floors.size(); ++i) {
      keys.push_back(static_cast<int>(i) + 1);
      info.push_back("Floors/Forest_" + std::to_string(std::min<size_t>(i + 1, 6)));
      economy.push_back(floors[i]);
    }
    db.AddMemoryAsset("Stages/ManageTest", nlohmann::json{{"type", "StageDataAsset"},
                                                          {"stageKey", 1},
                                                          {"floorInfo", {{"keys", keys}, {"values", info}}},
                                                          {"stageFloorData", {{"keys", keys}, {"values", economy}}}}
                                               .dump());
    nlohmann::json shipped;
    AssetDatabase(runtest::ShippedAssetsRoot()).Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData")->Save(shipped);
    const nlohmann::json earnCoin = {{"level", 1},
                                     {"mastery", "IncreaseEarnCoin"},
                                     {"value", EarnCoinBonus},
                                     {"cost", {{"resource", "Gold"}, {"value", 1}}},
                                     {"saveKey", EarnCoinKey}};
    db.AddMemoryAsset("Data/ManageTestGameData",
                      nlohmann::json{{"type", "VorlenDataAsset"},
                                     {"stageDataAssets", {"Stages/ManageTest"}},
                                     {"gradeColor", shipped.value("gradeColor", nlohmann::json::object())},
                                     {"masteries", {{"keys", {1}}, {"values", {{{"normal", {earnCoin}}}}}}}}
                          .dump());
    gameData = db.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/ManageTestGameData");
    container = db.Load<Vorlen::GameAssets::VorlenItemContainerAsset>("Data/ItemContainer");
    nlohmann::json layout = {{"type", "BackpackDataAsset"}, {"slots", backpackRows}};
    if (!placedItems.empty()) {
      nlohmann::json keys = nlohmann::json::array();
      for (size_t i = 0; i < placedItems.size(); ++i) keys.push_back("placed" + std::to_string(i));
      layout["equipItems"] = {{"keys", keys}, {"values", placedItems}};
    }
    db.AddMemoryAsset("Backpacks/ManageTest", layout.dump());
    nlohmann::json items = nlohmann::json::array();
    for (const std::string& name : startingItems) items.push_back("Items/" + name);
    db.AddMemoryAsset("Data/ManageTestCharacter", nlohmann::json{{"type", "CharacterDataAsset"},
                                                                 {"defaultItems", items},
                                                                 {"defaultBackpack", "Backpacks/ManageTest"}}
                                                      .dump());
    character = db.Load<Vorlen::Core::CharacterDataAsset>("Data/ManageTestCharacter");
  }

  bool built = false;
};

}  // namespace managephase
