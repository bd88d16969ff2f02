/*
 * Builds a playable shop scene around shared channel assets and gives tests short calls to tap
 * through it and read it back. The constructor loads the channels; a test then sets the public
 * content fields and adds items, calls Build once, and opens the shop. Build turns that content
 * into in-memory assets, hooks up the recording listeners and wires the run manager, board,
 * expansion agent, shop and popup agent to the same channel objects, which is how they reach one
 * another. Content changed after Build no longer reaches the scene. The listeners keep what they
 * heard in plain fields for the checks, and the destructor takes them off again.
 */
#pragma once
// The manage screen as the main game scene holds it, for the shop and the backpack expansion: an
// event system, the run manager on a stage the test describes, a canvas with the manage backpack
// board (cells with their tick boxes, item views from the standard template), the expansion agent
// and its complete button, and the shop in its standard look under the popup agent, all over the
// shipped channels.
//
// The manage phase is stood in for by a few listeners: add-coin changes the coins, an acquired
// item is recorded and counted as a purchase (a bag sets the expansion count to min(closed cells,
// 4) and raises the add-bag event), a finished reroll counts as a purchase.
//
// Content is in memory and small: items are 1 x 1 cells unless a test says otherwise, the stage's
// floors use the shipped Forest floors for their monsters, and the store is empty, so the test's
// stage is the active one. Frames last 1/60 s; the seed is fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackExpandTemplate.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Backpack/BackpackSlotView.h"
#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ItemViewTemplate.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Popup/PopupShop.h"
#include "Core/Popup/PopupShopTemplate.h"
#include "Core/RunTestSupport.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Engine/Util/LevelStateView.h"
#include "Engine/Util/ScreenParts.h"
#include "Global/Vorlen.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/Listener.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Support/ScenePlayer.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"

namespace shoptest {

using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::Listener;
using Vorlen::Core::PopupShop;
using Vorlen::Core::PopupShopElement;
using Vorlen::GameAssets::VorlenItemDataAsset;

// Side of a board cell in canvas units. The board's size and the cells' positions are both
// computed from it, so they change together.
inline constexpr float CellUnits = 100;

// A manage board cell as the scene holds it.
struct Cell {
  // Plain pointers into the scene tree, which owns the objects; they are valid as long as the
  // scene stands.
  Vorlen::Core::BackpackSlotAgent* Agent = nullptr;
  platform::Node* Node = nullptr;
  platform::Toggle* Tick = nullptr;
};

class ShopScene : public ::testing::Test {
 public:
  // The runtime gets a frame length of 1/60 s and a fixed seed, so rolls repeat between runs.
  ShopScene() : db(runtest::ShippedAssetsRoot()), runtime(platform::RuntimeOptions{1.f / 60.f, 4242}) {
    runtest::RegisterAll();
    platform::KeyValueStore::UseInMemory();
    // The channels are shipped assets found by path. The same pointers go to the listeners, the
    // manager, the shop and the agents in Build, so a value a test sets here is the one they all
    // read.
    coin = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/Coin");
    addCoin = db.Load<Tesk::Tools::GameEventInt>("Channels/AddCoin");
    closePopup = db.Load<Tesk::Tools::GameEvent>("Channels/ClosePopup");
    openPopup = db.Load<Tesk::Engine::Meta::GameEventPopupState>("Channels/PopupState");
    popupOpen = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupOpen");
    popupAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupAble");
    joystick = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsJoystickEnabled");
    release = db.Load<Tesk::Tools::GameEvent>("Channels/ShopElementRelease");
    rerollRequest = db.Load<Tesk::Tools::GameEvent>("Channels/ShopRerollRequest");
    rerollDone = db.Load<Tesk::Tools::GameEvent>("Channels/ShopReroll");
    acquire = db.Load<Vorlen::GameEventVorlenItemData>("Channels/AcquireItem");
    analytics = db.Load<Tesk::Tools::GameEventString>("Channels/AnalyticsBuyItem");
    tooltip = db.Load<Vorlen::GameEventVorlenItemAgent>("Channels/ShowItemTooltip");
    expandCount = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/ExpandSlotCount");
    addBagSlot = db.Load<Tesk::Tools::GameEvent>("Channels/AddBagSlot");
    refreshExpand = db.Load<Tesk::Tools::GameEvent>("Channels/RefreshExpandSlot");
    applyExpand = db.Load<Tesk::Tools::GameEvent>("Channels/ApplyExpandSlot");
    enableComplete = db.Load<Tesk::Tools::GameEventBool>("Channels/EnableCompleteButton");
    interactable = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsInteractableItem");
    expandMode = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsExpandMode");
    defaultContents = db.Load<Tesk::Tools::GameEvent>("Channels/DefaultButtonContents");
    currentStage = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentStage");
    currentFloor = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor");
    sceneLoaded = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSceneLoadingCompleted");
    // Set by hand and later handed to the popup agent as its _isPopupAble.
    popupAble->SetValue(true);
  }

  // Runs before the members are destroyed, so the functions passed to Listener::Of still exist
  // while they are removed. Without a Build nothing was added, so there is nothing to take off. A
  // listener added in Build needs its matching removal here.
  ~ShopScene() override {
    if (!_built) return;
    addCoin->RemoveListener(Listener<int>::Of(payCoins));
    acquire->RemoveListener(Listener<const VorlenItemDataAsset*>::Of(acquireItem));
    rerollDone->RemoveListener(Listener<>::Of(countReroll));
    analytics->RemoveListener(Listener<std::string>::Of(hearAnalytics));
    tooltip->RemoveListener(Listener<platform::Handle<Vorlen::VorlenItemAgent>>::Of(hearTooltip));
    defaultContents->RemoveListener(Listener<>::Of(hearDefaultContents));
  }

  // An item of a grade and price, 1 x 1 unless `shape` gives cols, rows and slots.
  const VorlenItemDataAsset* Item(const std::string& name, const std::string& grade, int price, int unlockedStage = -1,
                                  nlohmann::json shape = nullptr) {
    // The name is also the asset path, so it must be unique within a test. The default
    // unlockedStage of -1 lies below any stage key used here, which makes the item available from
    // the start.
    nlohmann::json file = {{"type", "VorlenItemDataAsset"},
                           {"id", name},
                           {"name", "ItemName_" + name},
                           {"grade", grade},
                           {"buyPrice", price},
                           {"unlockedStage", unlockedStage},
                           {"cols", 1},
                           {"rows", 1},
                           {"slots", {"Equip"}}};
    // update overwrites keys of the same name, so a shape replaces cols, rows and slots and could
    // replace other fields as well. The null default leaves the 1 x 1 item alone.
    if (!shape.is_null()) file.update(shape);
    db.AddMemoryAsset("Items/" + name, file.dump());
    const auto* item = db.Load<VorlenItemDataAsset>("Items/" + name);
    // Potion and Bag have lists of their own; all other grades, such as Common or Rare, share
    // "items".
    const std::string list = grade == "Potion" ? "potions" : grade == "Bag" ? "bags" : "items";
    // Build copies these lists into the container asset, so an item has to be created before Build
    // to be offered.
    containerLists[list].push_back("Items/" + name);
    return item;
  }

  // The content and the scene. Floor i uses floorWeights[i - 1].
  void Build() {
    using namespace platform;
    // A test that gives no table gets one floor that draws commons alone.
    if (floorWeights.empty()) floorWeights.push_back({{"keys", {"Common"}}, {"values", {100}}});
    nlohmann::json floorKeys = nlohmann::json::array(), floorInfo = nlohmann::json::array(), economy = nlohmann::json::array();
    for (size_t i = 0; i < floorWeights.size(); ++i) {
      // Floor keys count from 1 while the vector counts from 0: floorWeights[0] is floor 1.
      floorKeys.push_back(static_cast<int>(i) + 1);
      // The floor number is capped at 6, so i = 0 gives Floors/Forest_1 and i = 6 would give
      // Floors/Forest_6 again.
      floorInfo.push_back("Floors/Forest_" + std::to_string(std::min<size_t>(i + 1, 6)));
      economy.push_back({{"coinEarnOnEnter", 5}, {"shopItemGradeWeight", floorWeights[i]}});
    }
    // Both tables use the same keys, so a floor has its monsters and its economy under one number.
    db.AddMemoryAsset("Stages/ShopTest", nlohmann::json{{"type", "StageDataAsset"},
                                                        {"stageKey", stageKey},
                                                        {"floorInfo", {{"keys", floorKeys}, {"values", floorInfo}}},
                                                        {"stageFloorData", {{"keys", floorKeys}, {"values", economy}}}}
                                             .dump());
    nlohmann::json data = {{"type", "VorlenDataAsset"}, {"stageDataAssets", {"Stages/ShopTest"}}};
    if (useShippedGradeColours) data["gradeColor"] = ShippedGradeColours();
    db.AddMemoryAsset("Data/ShopTestGameData", data.dump());
    gameData = db.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/ShopTestGameData");
    db.AddMemoryAsset("Data/ShopTestContainer", nlohmann::json{{"type", "VorlenItemContainerAsset"},
                                                               {"items", containerLists["items"]},
                                                               {"potions", containerLists["potions"]},
                                                               {"bags", containerLists["bags"]}}
                                                    .dump());
    container = db.Load<Vorlen::GameAssets::VorlenItemContainerAsset>("Data/ShopTestContainer");
    nlohmann::json layout = {{"type", "BackpackDataAsset"}, {"slots", backpackRows}};
    // Left out of the layout altogether when the test places no items, so the file has no
    // equipItems key.
    if (!backpackItems.is_null()) layout["equipItems"] = backpackItems;
    db.AddMemoryAsset("Backpacks/ShopTest", layout.dump());
    db.AddMemoryAsset("Data/ShopTestCharacter", nlohmann::json{{"type", "CharacterDataAsset"},
                                                               {"defaultItems", nlohmann::json::array()},
                                                               {"defaultBackpack", "Backpacks/ShopTest"}}
                                                    .dump());
    character = db.Load<Vorlen::Core::CharacterDataAsset>("Data/ShopTestCharacter");

    // The functions are members rather than temporaries, so the destructor can hand the same
    // objects to Listener::Of for removal.
    addCoin->AddListener(Listener<int>::Of(payCoins));
    acquire->AddListener(Listener<const VorlenItemDataAsset*>::Of(acquireItem));
    rerollDone->AddListener(Listener<>::Of(countReroll));
    analytics->AddListener(Listener<std::string>::Of(hearAnalytics));
    tooltip->AddListener(Listener<Handle<Vorlen::VorlenItemAgent>>::Of(hearTooltip));
    defaultContents->AddListener(Listener<>::Of(hearDefaultContents));
    // Set as soon as the listeners are on, before the scene is built, so the destructor cleans up
    // even if a later step of Build fails.
    _built = true;

    Node::Create("EventSystem")->AddComponent<EventSystem>();
    // The manager's assets and channels are assigned inside the callback, ahead of the first frame
    // stepped below.
    Instantiate(nullptr, "MainGameManager", [&](Node& node) {
      manager = &node.AddComponent<Vorlen::Core::MainGameManager>();
      manager->_delvorDataAsset = gameData;
      manager->_itemContainer = container;
      manager->_characterData = character;
      manager->_currentStage = currentStage;
      manager->_currentFloor = currentFloor;
      manager->_sceneLoadingCompleted = sceneLoaded;
      manager->_acquireItemEvent = acquire;
      manager->_openPopupEvent = openPopup;
      manager->_isOpenPopupEvent = popupOpen;
    });
    // Gives the manager a frame before the canvas exists. The board is later given the backpack of
    // the manager's player unit, so the manager has to come first.
    runtime.Step();

    Instantiate(nullptr, "Canvas", [&](Node& node) {
      node.AddComponent<Canvas>();
      node.AddComponent<CanvasScaler>();
      RectTransform::Of(node);
      canvas = &node;
      // Sets `board`, which the expansion agent below is given; it therefore has to run before
      // that agent is added.
      BuildBoard(node);
      Node& completeArea = Tesk::Engine::PinnedElement(node, "CompleteArea", {0.5f, 0.12f}, {420, 140});
      // The button and the expansion agent hold no pointer to each other here. They are given the
      // same apply event, enable event and slot count, and meet through those.
      complete = &Vorlen::Core::BuildAddBagSlotCompleteButton(completeArea, {.ExpandSlotCount = expandCount,
                                                                             .ApplyExpandSlot = applyExpand,
                                                                             .DefaultButtonContents = defaultContents,
                                                                             .EnableCompleteButton = enableComplete});
      expansion = &Vorlen::Core::AddBackpackExpandAgent(node, {.Board = board,
                                                              .RefreshExpandSlot = refreshExpand,
                                                              .ApplyExpandSlot = applyExpand,
                                                              .EnableCompleteButton = enableComplete,
                                                              .ExpandSlotCount = expandCount,
                                                              .Interactable = interactable,
                                                              .IsExpandMode = expandMode});
      // The shop is handed the events and not their listeners: payment, acquisition and rerolls go
      // out over channels that the functions below listen to.
      shop = &Vorlen::Core::BuildPopupShop(node, {.Coin = coin,
                                                  .AddCoin = addCoin,
                                                  .ClosePopup = closePopup,
                                                  .ElementRelease = release,
                                                  .RerollRequest = rerollRequest,
                                                  .RerollDone = rerollDone,
                                                  .AcquireItem = acquire,
                                                  .AnalyticsBuyItem = analytics,
                                                  .ShowItemTooltip = tooltip,
                                                  .ExpandSlotCount = expandCount,
                                                  .ItemContainer = container,
                                                  .GameData = gameData,
                                                  .OfferCount = offerCount});
      agent = &node.AddComponent<Tesk::Engine::Meta::PopupAgent>();
      agent->_enabledJoystick = joystick;
      agent->_popupIsOpen = popupOpen;
      agent->_isPopupAble = popupAble;
      agent->_openPopup = openPopup;
      agent->_closePopup = closePopup;
      // Registered under the key that OpenShop raises; with another key the request would not lead
      // to this shop.
      agent->_popups.Add(PopupType::Shop, shop);
    });
    board->SetBackpack(Backpack());
    // Steps frames until the board reports itself ready, so tests can tap cells as soon as Build
    // returns. ASSERT_TRUE needs a function returning void, which is why Build hands nothing back.
    ASSERT_TRUE(runtime.StepUntil([&] { return board->Initialized(); }, 30)) << "the board never showed the backpack";
  }

  // The player unit owns the backpack. Valid after Build, since the manager is null before it.
  Vorlen::Core::Backpack* Backpack() const { return manager->PlayerUnit()->Backpack.get(); }
  testsupport::ScenePlayer Player() { return testsupport::ScenePlayer(runtime); }

  // The shop as the manage phase opens it.
  void OpenShop() {
    // Goes through the popup channel instead of calling the shop, so the popup agent takes part.
    // The step lets the opening happen before the test looks.
    openPopup->RaiseEvent(PopupType::Shop);
    runtime.Step();
  }
  bool ShopOpen() const { return shop->IsActivated(); }

  // Has to match the node names the shop's template gives its cards; the index starts at 0.
  static std::string OfferPath(int i) { return "Canvas/PopupShop/Panel/Offers/Offer" + std::to_string(i); }
  // Precondition: i lies from 0 to offerCount - 1 and the scene is built, since neither the index
  // nor the handle is checked.
  PopupShopElement& Offer(int i) const { return *shop->_elements[static_cast<size_t>(i)].Get(); }
  // The items on show, in slot order; an empty slot reads null.
  std::vector<const VorlenItemDataAsset*> Offers() const {
    std::vector<const VorlenItemDataAsset*> shown;
    // A hidden card reads as null whatever item it may still hold, so this is what the player sees
    // and not what the cards store.
    for (const auto& handle : shop->_elements)
      shown.push_back(handle->GetNode().ActiveSelf() ? handle->ItemData() : nullptr);
    return shown;
  }
  void TapOffer(int i) { Player().Tap(OfferPath(i)); }
  // The buy button shows on the selected card, so a TapOffer for the same index comes first.
  void TapBuy(int i) { Player().Tap(OfferPath(i) + "/Buy"); }
  void TapReroll() { Player().Tap("Canvas/PopupShop/Panel/Reroll"); }
  // Cells are numbered row by row, eight to a row: 17 is the second cell of the third row.
  void TapCell(int index) { Player().Tap("Canvas/Board/Slot" + std::to_string(index)); }
  void TapComplete() { Player().Tap("Canvas/CompleteArea/AddBagSlotComplete"); }

  const Cell& CellAt(int index) const { return cells[static_cast<size_t>(index)]; }
  // The cells showing a tick box, in index order.
  std::vector<int> BoxesShown() const {
    std::vector<int> shown;
    // Asks for the state in the hierarchy, so a box that is switched on under an inactive parent
    // does not count as shown.
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].Tick->GetNode().ActiveInHierarchy()) shown.push_back(static_cast<int>(i));
    return shown;
  }
  // Returns a fresh list, so a caller may open or close slots while looping over it.
  std::vector<int> CellsWith(BackpackSlotStatus status) const {
    std::vector<int> found;
    for (int i = 0; i < Backpack()->SlotCount(); ++i)
      if (Backpack()->GetSlot(i)->SlotStatus() == status) found.push_back(i);
    return found;
  }

  // Uses a database of its own that ends with the call; the colours come back as a JSON copy and
  // do not depend on it. If the shipped data has no gradeColor, the result is an empty object.
  static nlohmann::json ShippedGradeColours() {
    platform::AssetDatabase shipped(runtest::ShippedAssetsRoot());
    nlohmann::json file;
    shipped.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData")->Save(file);
    return file.value("gradeColor", nlohmann::json::object());
  }

  // Content the test may change before Build.
  int stageKey = 1;
  // Passed to the shop's template. Tests that loop over three cards or expect three filled offers
  // rely on this default.
  int offerCount = 3;
  bool useShippedGradeColours = false;
  std::vector<nlohmann::json> floorWeights;
  // Six rows of eight, matching the 48 cells BuildBoard makes. '#' is open, here cells 18 to 21
  // and 26 to 29; '+' is closed but can be opened, 16 in all; '.' is disabled.
  std::vector<std::string> backpackRows = {"........", "........", "++####++", "++####++", "++++++++", "........"};
  // Items placed in the starting backpack, as the layout file lists them.
  nlohmann::json backpackItems = nullptr;
  // The keys are the names that Item chooses from and that Build reads; all three start empty.
  std::map<std::string, std::vector<std::string>> containerLists = {{"items", {}}, {"potions", {}}, {"bags", {}}};

  // Declared ahead of the runtime, so it is destroyed after it. The raw asset pointers below
  // belong to this database.
  platform::AssetDatabase db;
  Tesk::Tools::RuntimeVariableInt* coin = nullptr;
  Tesk::Tools::GameEventInt* addCoin = nullptr;
  Tesk::Tools::GameEvent* closePopup = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* openPopup = nullptr;
  Tesk::Tools::RuntimeVariableBool* popupOpen = nullptr;
  Tesk::Tools::RuntimeVariableBool* popupAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* joystick = nullptr;
  Tesk::Tools::GameEvent* release = nullptr;
  Tesk::Tools::GameEvent* rerollRequest = nullptr;
  Tesk::Tools::GameEvent* rerollDone = nullptr;
  Vorlen::GameEventVorlenItemData* acquire = nullptr;
  Tesk::Tools::GameEventString* analytics = nullptr;
  Vorlen::GameEventVorlenItemAgent* tooltip = nullptr;
  Tesk::Tools::RuntimeVariableInt* expandCount = nullptr;
  Tesk::Tools::GameEvent* addBagSlot = nullptr;
  Tesk::Tools::GameEvent* refreshExpand = nullptr;
  Tesk::Tools::GameEvent* applyExpand = nullptr;
  Tesk::Tools::GameEventBool* enableComplete = nullptr;
  Tesk::Tools::RuntimeVariableBool* interactable = nullptr;
  Tesk::Tools::RuntimeVariableBool* expandMode = nullptr;
  Tesk::Tools::GameEvent* defaultContents = nullptr;
  Tesk::Tools::RuntimeVariableInt* currentStage = nullptr;
  Tesk::Tools::RuntimeVariableInt* currentFloor = nullptr;
  Tesk::Tools::RuntimeVariableBool* sceneLoaded = nullptr;
  const Vorlen::GameAssets::VorlenDataAsset* gameData = nullptr;
  const Vorlen::GameAssets::VorlenItemContainerAsset* container = nullptr;
  const Vorlen::Core::CharacterDataAsset* character = nullptr;

  // What the stand-in manage phase heard.
  std::vector<const VorlenItemDataAsset*> acquired;
  std::vector<std::string> boughtNames;
  // Null entries mark the tooltip being closed. The pointers are kept for comparison and may
  // outlive the views they name.
  std::vector<const Vorlen::VorlenItemAgent*> tooltips;
  // Counts acquired items and finished rerolls together; `rerolls` holds the second part alone.
  int purchases = 0;
  int rerolls = 0;
  int defaultContentRaises = 0;
  // Set to make the next acquisition fail, as a broken listener would.
  bool failAcquire = false;

  // Adds the signed amount as it comes, with no lower bound: -3 on 5 coins leaves 2. Keeping the
  // balance from going below zero is therefore up to whoever raises the event.
  std::function<void(const int&)> payCoins = [this](const int& amount) { coin->SetValue(coin->Value() + amount); };
  std::function<void(const VorlenItemDataAsset* const&)> acquireItem = [this](const VorlenItemDataAsset* const& item) {
    // Thrown before anything is recorded, so a failed acquisition leaves the lists, the counters
    // and the expansion count as they were.
    if (failAcquire) throw std::runtime_error("the item could not be made");
    acquired.push_back(item);
    ++purchases;
    if (item != nullptr && item->Grade == VorlenItemGrade::Bag) {
      // With 16 closed cells and a limit of 4 the count is 4; with 3 closed it would be 3. At zero
      // neither the count nor the event is touched.
      const int cells = std::min(Backpack()->GetInActiveSlotCount(), Vorlen::ExpandSlotCount);
      if (cells > 0) {
        // The count is set before the event is raised, so a listener to the event already reads
        // the new number.
        expandCount->SetValue(cells);
        addBagSlot->RaiseEvent();
      }
    }
  };
  std::function<void()> countReroll = [this] {
    ++rerolls;
    ++purchases;
  };
  std::function<void(const std::string&)> hearAnalytics = [this](const std::string& name) { boughtNames.push_back(name); };
  std::function<void(const platform::Handle<Vorlen::VorlenItemAgent>&)> hearTooltip =
      [this](const platform::Handle<Vorlen::VorlenItemAgent>& view) { tooltips.push_back(view.Get()); };
  std::function<void()> hearDefaultContents = [this] { ++defaultContentRaises; };

  // Filled in by Build and null until then. The nodes own these objects, so nothing here deletes
  // them.
  platform::Node* canvas = nullptr;
  Vorlen::Core::MainGameManager* manager = nullptr;
  Vorlen::Core::ManageBackpackAgent* board = nullptr;
  // Index i is board cell i, because BuildBoard appends them in that order.
  std::vector<Cell> cells;
  Vorlen::Core::BackpackExpandAgent* expansion = nullptr;
  Vorlen::Core::AddBagSlotCompleteButtonEvent* complete = nullptr;
  PopupShop* shop = nullptr;
  Tesk::Engine::Meta::PopupAgent* agent = nullptr;
  // Last, so the scene is torn down while the assets it uses are still alive.
  platform::Runtime runtime;

 private:
  // The board 8 x 6 cells of 100 canvas units, under the shop's panel: open cells in their own
  // colour, closed ones under a dark cover, expandable ones with their tick box.
  void BuildBoard(platform::Node& parent) {
    using namespace platform;
    // 8 x 100 by 6 x 100, so 800 by 600 canvas units.
    Node& boardNode = Tesk::Engine::PinnedElement(parent, "Board", {0.5f, 0.4f}, {8 * CellUnits, 6 * CellUnits});
    board = &boardNode.AddComponent<Vorlen::Core::ManageBackpackAgent>();
    // Answers the board's question about the run manager with a constant yes, so the board does
    // not wait on it.
    board->RunManagerInitialized = [] { return true; };
    cells.clear();
    for (int i = 0; i < 48; ++i) {
      Node* node = Node::Create("Slot" + std::to_string(i), &boardNode);
      RectTransform& rect = RectTransform::Of(*node);
      // Anchored to the board's top left corner, which is why x grows to the right and y runs
      // negative going down.
      rect.SetAnchors({0, 1}, {0, 1});
      rect.SetSizeDelta({CellUnits, CellUnits});
      // Places the cell by its centre, half a cell in from the corner: cell 17 has column 1 and
      // row 2, giving x = 50 + 100 = 150 and y = -50 - 200 = -250.
      rect.SetAnchoredPosition({CellUnits / 2 + CellUnits * static_cast<float>(i % 8), -CellUnits / 2 - CellUnits * static_cast<float>(i / 8)});
      auto& image = node->AddComponent<Image>();
      image.SetColor(Color::FromRgba8(132, 104, 76));
      Node* cover = Node::Create("Closed", node);
      RectTransform::Of(*cover).SetAnchors({0, 0}, {1, 1});
      // Stretched to the cell less 8 units, so the cover measures 92 by 92 and a rim of the cell's
      // colour stays visible round it.
      RectTransform::Of(*cover).SetSizeDelta({-8, -8});
      cover->AddComponent<Image>().SetColor(Color::FromRgba8(30, 30, 34));
      auto& levels = node->AddComponent<Tesk::Engine::LevelStateView>();
      // A level's entry is added before At looks it up. Open is the one level that hides the
      // cover; an expandable cell keeps it, since it is still closed.
      levels._stateEvent.Add(Vorlen::Core::BackpackSlotView::OpenLevel, {});
      levels._stateEvent.At(Vorlen::Core::BackpackSlotView::OpenLevel).Bind(cover, &Node::SetActive, false);
      levels._stateEvent.Add(Vorlen::Core::BackpackSlotView::ClosedLevel, {});
      levels._stateEvent.At(Vorlen::Core::BackpackSlotView::ClosedLevel).Bind(cover, &Node::SetActive, true);
      levels._stateEvent.Add(Vorlen::Core::BackpackSlotView::ExpandLevel, {});
      levels._stateEvent.At(Vorlen::Core::BackpackSlotView::ExpandLevel).Bind(cover, &Node::SetActive, true);
      // Receives the level view, so the tick box can follow the cell's level; by now all three
      // levels have their entries.
      Toggle& tick = Vorlen::Core::BuildExpandTickBox(*node, levels);

      auto& view = node->AddComponent<Vorlen::Core::BackpackSlotView>();
      view._slotImage = &image;
      view._levelStateView = &levels;
      auto& slot = node->AddComponent<Vorlen::Core::BackpackSlotAgent>();
      slot._slotView = &view;
      slot.LayoutRect = &rect;
      slot._expandToggle = &tick;
      // All cells share this event with the expansion agent, so a cell needs no pointer to the
      // agent.
      slot._refreshExpandBackpackSlots = refreshExpand;
      // Pushed in index order, as are `cells` below; a slot's position in both lists is its number
      // on the board.
      board->_backpackSlotAgents.push_back(&slot);
      cells.push_back({&slot, node, &tick});
    }
    // Created after the cells, as a layer of its own over the whole board for the item views to
    // hang under.
    Node& items = Tesk::Engine::StretchedElement(boardNode, "Items");
    board->_itemParent = &items;
    Vorlen::Core::ItemViewLook look;
    look.GameData = gameData;
    // Captures the look by value, because the local ends with this function while the board keeps
    // the template. gameData was copied into it above, so Build has to load that asset before it
    // builds the board.
    board->gameItemAgentTemplate = [look](Node& itemParent) -> Vorlen::VorlenGameItemAgent* {
      return &Vorlen::Core::BuildItemView<Vorlen::VorlenGameItemAgent>(itemParent, look);
    };
  }

  // True once Build has added the listeners; the destructor reads it to know whether there are any
  // to remove.
  bool _built = false;
};

}  // namespace shoptest
