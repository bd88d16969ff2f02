#pragma once
// The tutorial as the tutorial scene holds it, over the shipped content and channels: an event
// system, the localisation manager, the run manager on the tutorial stage (the store is empty, so
// it is the active stage) with its two phase nodes, and one canvas with the manage screen, its
// bottom bar's shop and battle buttons, the HUD, the touch blocker, the shop under the popup
// agent, the guide layer over them and the tutorial info popup over that.
//
// The battle phase is not built: a test plays a battle's end as the result popup's Continue
// would, by raising the mode change once the switch into the battle is over. Frames last 1/64 s
// so game time adds up exactly; the seed is fixed.
//
// The player's helpers act through the input queue: taps on controls, drags of an item by one
// of its Equip cells onto a board cell, a second touch to turn a held item.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Battle/BattleTimer.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/GameAgent/ManageScreenTemplate.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Popup/PopupShopTemplate.h"
#include "Core/RunTestSupport.h"
#include "Core/Stage/ForcedGenerateItemsAsset.h"
#include "Core/UI/RunHudTemplate.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Engine/Util/ScreenParts.h"
#include "Localization/LocalizationManager.h"
#include "StateChannels/Listener.h"
#include "StateChannels/StoredVariables.h"
#include "Support/ScenePlayer.h"
#include "Tutorial/IngameTutorial.h"
#include "Tutorial/IngameTutorialTemplate.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace tutorialtest {

using namespace platform;
using Tesk::Engine::Meta::PopupType;
using Vorlen::Core::MainGameManager;
using Vorlen::Core::ManageGameItemAgent;
using Vorlen::Tutorial::IngameTutorial;

inline constexpr float FrameSeconds = 1.f / 64.f;
inline constexpr int FramesPerSecond = 64;

// Where the lessons put the shipped items: the open cells are rows 2 and 3, columns 2 to 5; the
// bag opens row 4 under them.
namespace Cells {
inline constexpr int Sword = 18;    // 18 and 26, upright
inline constexpr int Dagger = 19;
inline constexpr int Bread = 20;    // 20 and 21
inline constexpr int Coin = 27;
inline constexpr int Spear = 34;    // 34 to 37, turned
inline constexpr int Fox = 28;      // 28 and 29
}  // namespace Cells

// The three gates: selling, equipping, popups.
using Gates = std::tuple<bool, bool, bool>;

class TutorialScene : public ::testing::Test {
 public:
  TutorialScene() : backend({540, 960}), db(runtest::ShippedAssetsRoot()), runtime(RuntimeOptions{FrameSeconds, 2024}), player(runtime) {
    runtest::RegisterAll();
    KeyValueStore::UseInMemory();
    RenderBackend::SetCurrent(&backend);
    InputQueue::Clear();
  }
  ~TutorialScene() override {
    if (channels.PopupState != nullptr) channels.PopupState->RemoveListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
    RenderBackend::SetCurrent(nullptr);
  }

  // Builds the scene and steps until the run is ready.
  void Build() {
    db.Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage")->SetValue("eng");
    channels = Vorlen::Core::LoadManageScreenChannels(db);
    channels.PopupState->AddListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
    tutorialChannels = Vorlen::Tutorial::LoadIngameTutorialChannels(db);
    auto* gameData = db.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
    auto* container = db.Load<Vorlen::GameAssets::VorlenItemContainerAsset>("Data/ItemContainer");
    auto* texts = db.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
    auto* closePopup = db.Load<Tesk::Tools::GameEvent>("Channels/ClosePopup");
    auto* sceneLoaded = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSceneLoadingCompleted");
    changeMode = db.Load<Tesk::Tools::GameEvent>("Channels/ChangeGameMode");
    popupAble = tutorialChannels.IsPopupAble;
    // A new run's channels, as the scene builder leaves them.
    for (auto* gate : {tutorialChannels.IsSellAble, tutorialChannels.IsEquipAble, tutorialChannels.IsPopupAble}) gate->SetValue(true);
    channels.IsInteractableItem->SetValue(true);
    channels.ExpandSlotCount->SetValue(0);
    channels.IsExpandMode->SetValue(false);
    sceneLoaded->SetValue(true);
    channels.ManageItemViews->List().clear();
    const Vorlen::Core::RunScreen::Texts localized{texts, channels.OnLanguageChanged};

    Node::Create("EventSystem")->AddComponent<EventSystem>();
    Node::Create("Localization")->AddComponent<Vorlen::Localization::LocalizationManager>()._localizationAsset = texts;
    managerNode = Node::Create("MainGameManager");
    managerNode->SetActive(false);
    manager = &managerNode->AddComponent<MainGameManager>();
    manager->_delvorDataAsset = gameData;
    manager->_itemContainer = container;
    manager->_characterData = db.Load<Vorlen::Core::CharacterDataAsset>(characterId);
    manager->_openPopupEvent = channels.PopupState;
    manager->_isOpenPopupEvent = channels.IsPopupOpen;
    manager->_sceneLoadingCompleted = sceneLoaded;
    manager->_currentStage = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentStage");
    manager->_currentFloor = tutorialChannels.CurrentFloor;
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
      manage = Vorlen::Core::BuildManageScreen(node, parts);
      battleScreen = &Tesk::Engine::StretchedElement(node, "BattleScreen");
      timer = &battleScreen->CreateChild("Timer")->AddComponent<Vorlen::Core::BattleTimer>();
      timer->_isTimerEnd = &timerEnd;
      Node& controls = *manage.DefaultContents;
      shopButton = &Vorlen::Core::BuildPopupOpenButton(controls, "ShopButton",
                                                       {.OpenPopup = channels.PopupState,
                                                        .Type = PopupType::Shop,
                                                        .Glyph = "\xF0\x9F\x9B\x92",
                                                        .Anchor = {0.22f, 0.5f}})
                        .GetNode();
      hud = Vorlen::Core::BuildRunHud(node, {.CurrentFloor = tutorialChannels.CurrentFloor,
                                             .BuyItemCount = channels.FloorBuyCount,
                                             .ManageItemViews = channels.ManageItemViews,
                                             .OpenPopup = channels.PopupState,
                                             .ClosePopup = closePopup,
                                             .ChangeGameMode = changeMode,
                                             .Texts = localized,
                                             .BattleButtonParent = &controls});
      touchCover = &Vorlen::Core::BuildTouchBlocker(node, channels.EnableTouchBlock);
      shop = &Vorlen::Core::BuildPopupShop(node, {.Coin = channels.Coin,
                                                  .AddCoin = channels.AddCoin,
                                                  .ClosePopup = closePopup,
                                                  .ElementRelease = db.Load<Tesk::Tools::GameEvent>("Channels/ShopElementRelease"),
                                                  .RerollRequest = db.Load<Tesk::Tools::GameEvent>("Channels/ShopRerollRequest"),
                                                  .RerollDone = channels.ShopReroll,
                                                  .AcquireItem = channels.AcquireItem,
                                                  .AnalyticsBuyItem = db.Load<Tesk::Tools::GameEventString>("Channels/AnalyticsBuyItem"),
                                                  .ShowItemTooltip = channels.ShowItemTooltip,
                                                  .ExpandSlotCount = channels.ExpandSlotCount,
                                                  .ItemContainer = container,
                                                  .GameData = gameData});
      popupAgent = &node.AddComponent<Tesk::Engine::Meta::PopupAgent>();
      popupAgent->_enabledJoystick = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsJoystickEnabled");
      popupAgent->_popupIsOpen = channels.IsPopupOpen;
      popupAgent->_isPopupAble = popupAble;
      popupAgent->_openPopup = channels.PopupState;
      popupAgent->_closePopup = closePopup;
      // The main game's ranks: the time tip and the notices over the shop.
      tip = &Vorlen::Core::BuildNoticePopup(node, "PopupTip", {.ClosePopup = closePopup, .Text = "Time is short", .Texts = localized});
      shop->SetPriority(50);
      for (auto* notice : {tip, hud.EmptyItemNotice, hud.NotConsumeItemNotice, hud.ItemUnequippedNotice}) notice->SetPriority(40);
      popupAgent->_popups.Add(PopupType::Shop, shop);
      popupAgent->_popups.Add(PopupType::Tip, tip);
      popupAgent->_popups.Add(PopupType::NotiEmptyItem, hud.EmptyItemNotice);
      popupAgent->_popups.Add(PopupType::NotiNotConsumeItem, hud.NotConsumeItemNotice);
      popupAgent->_popups.Add(PopupType::NotiItemUnequipped, hud.ItemUnequippedNotice);

      info = Vorlen::Tutorial::BuildTutorialInfoPopup(node, {.ClosePopup = closePopup, .Texts = localized});
      Vorlen::Tutorial::IngameTutorialParts tutorialParts;
      tutorialParts.Channels = tutorialChannels;
      tutorialParts.ForcedOffers = db.Load<Vorlen::Core::ForcedGenerateItemsAsset>("Stages/TutorialForcedOffers");
      tutorialParts.InfoPopup = info;
      tutorialParts.Shop = shop;
      tutorialParts.PopupAgent = popupAgent;
      tutorialParts.ItemTooltip = manage.Tooltip->_statusView.Get();
      tutorialParts.ShopButton = shopButton;
      tutorialParts.BattleButton = &hud.BattleButton->GetNode();
      tutorialParts.Board = manage.Board;
      tutorialParts.CompleteButton = &manage.CompleteButton->GetNode();
      tutorialParts.StorageArea = manage.StorageArea;
      tutorialParts.SellZone = &manage.SellZone->GetNode();
      tutorialParts.RotateZone = &manage.RotationZone->GetNode();
      guide = Vorlen::Tutorial::BuildIngameTutorial(node, tutorialParts);
      info.Popup->GetNode().SetAsLastSibling();
      popupAgent->_popups.Add(PopupType::InfoTutorial, info.Popup);
      tutorial = guide.Tutorial;
    });
    manager->_manageAgent = manage.Root;
    manager->_battleAgent = battleScreen;
    manager->_battleTimer = timer;
    managerNode->SetActive(true);
    ASSERT_TRUE(player.WaitUntil("the run to be ready", [&] { return manager->Initialized(); }));
  }

  // --- what the player sees -------------------------------------------------------------------

  Gates GateValues() const {
    return {tutorialChannels.IsSellAble->Value(), tutorialChannels.IsEquipAble->Value(), tutorialChannels.IsPopupAble->Value()};
  }
  bool Shown(const Node* node) const { return node != nullptr && node->ActiveInHierarchy(); }
  Node* Layer(const std::string& name) const { return guide.Root->Find(name); }
  bool MaskOn(const std::string& name) const { return Shown(Layer("Mask_" + name)); }
  bool FingerShown(const std::string& name) const { return Shown(Layer("Finger_" + name)); }
  bool ShopOpen() const { return shop->IsActivated(); }
  bool BattleButtonShown() const { return Shown(&hud.BattleButton->GetNode()); }
  bool ShopButtonShown() const { return Shown(shopButton); }
  bool InfoOpen() const { return info.Popup->IsActivated(); }
  // The info page on show, or empty.
  std::string InfoPage() const {
    if (!InfoOpen()) return "";
    Node* panel = info.Popup->GetNode().Find("Panel");
    for (const char* page : {"HowToPlayEquip", "HowToPlayRotation", "DetailsSynergy"})
      if (Shown(panel->Find(page))) return page;
    return "";
  }
  MainGameMode Mode() const { return manager->GameMode(); }
  int Floor() const { return tutorialChannels.CurrentFloor->Value(); }
  int Step() const { return tutorial->CurrentTutorialStep(); }
  Vorlen::Core::Backpack& PlayerBackpack() const { return *manager->PlayerUnit()->Backpack; }
  int Equipped() const { return static_cast<int>(PlayerBackpack().EquipItems().size()); }
  bool StoredDone() const { return KeyValueStore::Current().GetInt("IsIngameTutorialDone", 0) == 1; }

  // The live manage-screen view of the first item with this definition id (lying there, when a
  // placement is given), or null.
  ManageGameItemAgent* View(const std::string& id, ItemPlacement where = ItemPlacement::None) const {
    for (const auto& handle : channels.ManageItemViews->List()) {
      auto* view = dynamic_cast<ManageGameItemAgent*>(handle.Get());
      if (view == nullptr || view->IsDestroyed() || view->ItemData() == nullptr || view->ItemData()->Id != id) continue;
      if (where == ItemPlacement::None || view->Placement() == where) return view;
    }
    return nullptr;
  }
  bool InBackpack(const ManageGameItemAgent* view) const {
    return view != nullptr && view->Item() != nullptr && PlayerBackpack().FindEquipItem(view->Item()->EntityId) != nullptr;
  }
  std::vector<int> CellsOf(const ManageGameItemAgent* view) const {
    const EquipItem* placed = view != nullptr && view->Item() != nullptr ? PlayerBackpack().FindEquipItem(view->Item()->EntityId) : nullptr;
    return placed != nullptr ? placed->BackpackEquipIndices() : std::vector<int>{};
  }

  static Vec2 CentreOf(const Node& node) { return testsupport::ScenePlayer::CenterOf(node); }
  Vec2 CellCentre(int index) const {
    return manage.Board->_backpackSlotAgents[static_cast<size_t>(index)]->LayoutRect->WorldBounds().center();
  }
  // The centre of the view's Equip cell that lies furthest left, then highest: where a player
  // takes hold of an item to put its first cell on a board cell.
  static Vec2 Grip(ManageGameItemAgent& view) {
    Vec2 best{1e9f, -1e9f};
    for (Vorlen::Core::ItemSlotAgent* cell : view.GetItemSlotAgents(ItemSlotType::Equip)) {
      const Vec2 c = cell->LayoutRect()->WorldCenter();
      if (c.x < best.x - 1 || (std::abs(c.x - best.x) <= 1 && c.y > best.y)) best = c;
    }
    return best;
  }

  // --- what the player does ---------------------------------------------------------------------

  void Frames(int count) { runtime.Step(count); }
  void Seconds(float seconds) { runtime.Step(static_cast<int>(seconds * FramesPerSecond + 0.5f)); }
  bool WaitUntil(const std::string& what, const std::function<bool()>& condition, float seconds = 30) {
    return player.WaitUntil(what, condition, static_cast<int>(seconds * FramesPerSecond));
  }

  void Tap(const Node& node) { player.Tap(CentreOf(node)); }
  void TapOffer(int i) { Tap(shop->_elements[static_cast<size_t>(i)]->GetNode()); }
  void TapBuy(int i) { Tap(*shop->_elements[static_cast<size_t>(i)]->GetNode().Find("Buy")); }
  void BuyOffer(int i) {
    TapOffer(i);
    TapBuy(i);
  }
  void TapShopButton() { Tap(*shopButton); }
  void TapBattle() { Tap(hud.BattleButton->GetNode()); }
  void TapInfoOk() { Tap(*info.Popup->GetNode().Find("Panel/Ok")); }
  void TapCell(int index) { player.Tap(CellCentre(index)); }
  void TapComplete() { Tap(manage.CompleteButton->GetNode()); }

  // Takes the item by its grip and moves it to `to` in a few frames, holding it there.
  void Lift(ManageGameItemAgent& view, Vec2 to, int steps = 6) {
    const Vec2 from = Grip(view);
    player.Press(from);
    for (int i = 1; i <= steps; ++i) player.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    held = to;
  }
  // Moves the held item so that its grip comes onto the board cell, and lets go there.
  void DropOnCell(ManageGameItemAgent& view, int cell) {
    held = held + (CellCentre(cell) - Grip(view));
    player.MoveTo(held);
    player.Release(held);
  }
  // Drags the item so that its grip lands on the board cell, and lets go.
  void DragToCell(ManageGameItemAgent& view, int cell) {
    // The held item follows the finger; a person corrects the last bit by eye.
    Lift(view, CellCentre(cell));
    DropOnCell(view, cell);
  }
  void DragTo(ManageGameItemAgent& view, Vec2 to) {
    Lift(view, to);
    player.Release(to);
  }
  Vec2 held;
  Vec2 StoragePoint() const { return CentreOf(*manage.StorageArea); }
  Vec2 SellPoint() const { return CentreOf(manage.SellZone->GetNode()); }
  Vec2 RotatePoint() const { return CentreOf(manage.RotationZone->GetNode()); }

  // Raises the mode change as the result popup's Continue would after a won floor, once the
  // switch into the battle is over, and waits for the manage phase of the next floor.
  void WinBattle() {
    ASSERT_TRUE(WaitUntil("the battle to begin", [&] { return Mode() == MainGameMode::Battle && !manager->IsSwitching(); }));
    changeMode->RaiseEvent();
    ASSERT_TRUE(WaitUntil("the manage phase to come back", [&] { return Mode() == MainGameMode::Manage && !manager->IsSwitching(); }));
  }

  // --- the lessons as a player plays them ---------------------------------------------------

  void ReadInfoPage(const std::string& page) {
    ASSERT_TRUE(WaitUntil("the info page " + page, [&] { return InfoPage() == page; }));
    TapInfoOk();
    ASSERT_TRUE(WaitUntil("the info page to close", [&] { return !InfoOpen(); }));
  }
  // A notice the manage phase opened over the shop (the time tip) is read and closed.
  void CloseTip() {
    if (tip->IsActivated()) Tap(*tip->GetNode().Find("Panel/Ok"));
  }
  // Offer i (0 first) as the guide shows it: its mask, a tap on it, a tap on its buy button.
  void GuidedBuy(int i) {
    const std::string mask = "ShopItem" + std::to_string(i + 1);
    ASSERT_TRUE(WaitUntil("the shop", [&] { return ShopOpen(); }));
    Frames(2);
    CloseTip();
    ASSERT_TRUE(WaitUntil("the shop with the mask over offer " + std::to_string(i), [&] { return ShopOpen() && MaskOn(mask); }));
    TapOffer(i);
    Node* buy = shop->_elements[static_cast<size_t>(i)]->GetNode().Find("Buy");
    ASSERT_TRUE(WaitUntil("the buy button", [&] { return Shown(buy); }));
    TapBuy(i);
    ASSERT_TRUE(WaitUntil("the shop to close", [&] { return !ShopOpen(); }));
  }
  void OpenShopByButton() {
    ASSERT_TRUE(WaitUntil("the shop button", [&] { return ShopButtonShown(); }));
    TapShopButton();
    ASSERT_TRUE(WaitUntil("the shop to open", [&] { return ShopOpen(); }));
  }
  // Puts the item of this definition lying in storage (else the first one) onto the cell.
  void Equip(const std::string& id, int cell) {
    ManageGameItemAgent* view = View(id, ItemPlacement::Storage);
    if (view == nullptr) view = View(id);
    ASSERT_NE(view, nullptr) << id;
    const Handle<ManageGameItemAgent> held(view);
    DragToCell(*view, cell);
    ASSERT_TRUE(held && InBackpack(held.Get())) << id << " onto cell " << cell;
  }
  void StartBattle() {
    ASSERT_TRUE(WaitUntil("the battle button", [&] { return BattleButtonShown(); }));
    TapBattle();
    WinBattle();
  }

  // The manage phase lets touches through once its floor has opened.
  void WaitForTouch() { ASSERT_TRUE(WaitUntil("touch to be let through", [&] { return !Shown(touchCover); })); }

  // Step 0: the sword into the backpack, the equip page read, the battle won.
  void PlayStep0() {
    ASSERT_TRUE(WaitUntil("the drag finger", [&] { return FingerShown("Drag"); }));
    WaitForTouch();
    Equip(IngameTutorial::SellItemId, Cells::Sword);
    ReadInfoPage("HowToPlayEquip");
    StartBattle();
  }
  // Step 1: three guided purchases put in, the synergy page, the battle won.
  void PlayStep1() {
    GuidedBuy(0);
    Equip("02_Iron Dagger", Cells::Dagger);
    OpenShopByButton();
    GuidedBuy(1);
    Equip("04_Honey Bread", Cells::Bread);
    ReadInfoPage("DetailsSynergy");
    OpenShopByButton();
    GuidedBuy(2);
    Equip("05_Lucky Coin", Cells::Coin);
    StartBattle();
  }
  // Step 2's expansion: the bag bought and its four cells ticked one by one, then completed.
  void PlayExpansion() {
    GuidedBuy(0);
    for (int k = 0; k < 4; ++k) {
      const std::string mask = "BagAddSlot" + std::to_string(k + 1);
      ASSERT_TRUE(WaitUntil("the mask over cell " + std::to_string(k + 1), [&] { return MaskOn(mask); }));
      TapCell(Cells::Spear + k);
    }
    ASSERT_TRUE(WaitUntil("the mask over the complete button", [&] { return MaskOn("BagComplete"); }));
    TapComplete();
    ASSERT_TRUE(WaitUntil("the expansion to end", [&] { return !MaskOn("BagComplete"); }));
  }
  // Step 2's rotation lesson: the spear bought, dropped on the turn zone, the page read, put in.
  void PlayRotation() {
    OpenShopByButton();
    GuidedBuy(1);
    ManageGameItemAgent* spear = View("13_Long Spear");
    ASSERT_NE(spear, nullptr);
    ASSERT_TRUE(WaitUntil("the drag-to-turn finger", [&] { return FingerShown("DragRotate"); }));
    DragTo(*spear, RotatePoint());
    ReadInfoPage("HowToPlayRotation");
    ASSERT_TRUE(WaitUntil("the drag-to-equip finger", [&] { return FingerShown("DragEquip"); }));
    Equip("13_Long Spear", Cells::Spear);
  }
  void PlaySale() {
    ASSERT_TRUE(WaitUntil("the finger on the sword", [&] { return FingerShown("Touch") || FingerShown("DragSell"); }));
    ManageGameItemAgent* sword = View(IngameTutorial::SellItemId);
    ASSERT_NE(sword, nullptr);
    DragTo(*sword, SellPoint());
    ASSERT_TRUE(WaitUntil("the sword to be sold", [&] { return View(IngameTutorial::SellItemId) == nullptr; }));
  }
  void PlayLastPurchase() {
    OpenShopByButton();
    GuidedBuy(2);
    Equip("07_Fox Cub", Cells::Fox);
  }

  HeadlessBackend backend;
  AssetDatabase db;
  Vorlen::Core::ManageScreenChannels channels;
  Vorlen::Tutorial::IngameTutorialChannels tutorialChannels;
  Tesk::Tools::RuntimeVariableBool* popupAble = nullptr;
  Tesk::Tools::GameEvent* changeMode = nullptr;
  Tesk::Tools::RuntimeVariableBool timerEnd;

  // The scene goes, as it does when the player leaves it: every listener and task with it.
  void Leave() {
    Destroy(canvas);
    Destroy(managerNode);
    runtime.Step(2);
  }
  int InfoRequests() const { return static_cast<int>(std::count(popupsAsked.begin(), popupsAsked.end(), PopupType::InfoTutorial)); }

  // Content the test may change before Build.
  std::string characterId = "Data/Character";

  std::vector<PopupType> popupsAsked;
  std::function<void(const PopupType&)> onPopup = [this](const PopupType& type) { popupsAsked.push_back(type); };

  Node* canvas = nullptr;
  Node* managerNode = nullptr;
  MainGameManager* manager = nullptr;
  Vorlen::Core::ManageScreen manage;
  Vorlen::Core::RunHud hud;
  Node* battleScreen = nullptr;
  Vorlen::Core::BattleTimer* timer = nullptr;
  Node* shopButton = nullptr;
  Node* touchCover = nullptr;
  Vorlen::Core::PopupShop* shop = nullptr;
  Tesk::Engine::Meta::PopupBehaviour* tip = nullptr;
  Tesk::Engine::Meta::PopupAgent* popupAgent = nullptr;
  Vorlen::Tutorial::TutorialInfoPopup info;
  Vorlen::Tutorial::IngameTutorialView guide;
  IngameTutorial* tutorial = nullptr;
  // Last, so the scene is torn down while the assets it uses are still alive.
  Runtime runtime;
  testsupport::ScenePlayer player;
};

}  // namespace tutorialtest
