/*
 * Loads the game's data and event channels, wires them into a scene made in code, and records what
 * is raised on those channels, so tests can check the screens and the messages that pass between
 * them. The constructor loads the assets and hooks up the recorders; Build, called by the test,
 * creates the nodes. The run manager, the popups and the popup agent are joined by being given the
 * same channel objects, so a test that raises openPopup reaches the scene and the recorder at
 * once. SwitchMode, GoToFloor, TopPopup and PlayerBackpack go through pointers that Build fills,
 * so they need it to have run first.
 */
#pragma once
// The run's screens as the main game scene lays them out, over the shipped data and channels:
// an event system, the localisation manager, a main camera, the run manager with its two phase
// nodes and a battle timer, and one canvas holding the HUD, the enemy backpack overlay, the
// result, rest and settings popups, the HUD's notices and the popup agent over them all.
//
// The save store is in memory; the tutorial stage counts as cleared, so the run plays the first
// stage after it (Forest, six floors, rest events on floors 2 and 4). Frames last 1/64 s so
// game time adds up exactly. Tests stand in for the phases that are not built here (the battle
// decides IsWin and opens the result popup; the manage phase places items and counts buys) and
// act as the player through the scripted player.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Battle/BattleTimer.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ItemViewTemplate.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/Popup/PopupBattleRestEventTemplate.h"
#include "Core/Popup/PopupBattleResultTemplate.h"
#include "Core/Popup/PopupSettingsTemplate.h"
#include "Core/RunTestSupport.h"
#include "Core/UI/GameBattleEnemyBackpackViewTemplate.h"
#include "Core/UI/RunHudTemplate.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Engine/Util/ScreenParts.h"
#include "Localization/LocalizationManager.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/Listener.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Support/ScenePlayer.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace runscreens {

using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::Listener;
using Vorlen::Core::MainGameManager;

// 1/64 is a power of two, so a float holds it exactly (0.015625) and 64 frames add up to exactly
// 1.0. A length such as 1/60 would be rounded, and waits that end on a whole second could come a
// frame early or late.
inline constexpr float FrameSeconds = 1.f / 64.f;
// Turns seconds into a step count: two seconds of game time are 2 * 64 = 128 steps. It has to stay
// the reciprocal of FrameSeconds.
inline constexpr int FramesPerSecond = 64;

// A test changes stored values first, calls Build once, then moves the run on and raises events.
// TheResultAfterAStageClear, for example, sets the language to "kor" before Build, then goes to
// floor 6, sets the win and opens the result popup.
class RunScreenTest : public ::testing::Test {
 public:
  RunScreenTest()
      : db(runtest::ShippedAssetsRoot()), runtime(platform::RuntimeOptions{FrameSeconds, 12345}), player(runtime) {
    // The database already exists here, but nothing may be loaded from it until the asset classes
    // are registered.
    runtest::RegisterAll();
    // Has to come before SetInt, which writes to whichever store is current; the other way round,
    // the cleared stage would go to the store that was in use before.
    platform::KeyValueStore::UseInMemory();
    platform::KeyValueStore::Current().SetInt("Clear.0", 1);
    gameData = db.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
    container = db.Load<Vorlen::GameAssets::VorlenItemContainerAsset>("Data/ItemContainer");
    character = db.Load<Vorlen::Core::CharacterDataAsset>("Data/Character");
    playerData = db.Load<Vorlen::Core::PlayerDataAsset>("Data/PlayerData");
    visuals = db.Load<Vorlen::GameAssets::MonsterVisualAsset>("Monsters/MonsterVisuals");
    table = db.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
    language = db.Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage");
    languageChanged = db.Load<Tesk::Tools::GameEvent>("Channels/OnLanguageChanged");
    sound = db.Load<Tesk::Tools::StoredVariableInt>("Audio/MuteMasterSound");
    currentStage = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentStage");
    currentFloor = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor");
    buyCount = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/FloorBuyCount");
    manageViews = db.Load<Vorlen::GameAssets::CollectionVorlenGameItemAgent>("Channels/ManageItemViews");
    openPopup = db.Load<Tesk::Engine::Meta::GameEventPopupState>("Channels/PopupState");
    closePopup = db.Load<Tesk::Tools::GameEvent>("Channels/ClosePopup");
    popupOpen = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupOpen");
    popupAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupAble");
    joystick = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsJoystickEnabled");
    sceneLoaded = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSceneLoadingCompleted");
    changeMode = db.Load<Tesk::Tools::GameEvent>("Channels/ChangeGameMode");
    fade = db.Load<Tesk::Tools::GameEventFloat>("Channels/ChangeFadeRange");
    acquire = db.Load<Vorlen::GameEventVorlenItemData>("Channels/AcquireItem");
    tooltip = db.Load<Vorlen::GameEventVorlenItemAgent>("Channels/ShowItemTooltip");
    overlayChannel = db.Load<Tesk::Tools::RuntimeVariableComponent>("Channels/EnemyBackpackView");
    analyticsClear = db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleClear");
    analyticsLose = db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleLose");
    // Starting values for every test, so that none depends on what the loaded assets hold. A test
    // that wants others sets them after this constructor and before Build.
    language->SetValue("eng");
    popupAble->SetValue(true);
    // Nothing in this fixture loads a scene, so the flag that the manager receives as
    // _sceneLoadingCompleted is set by hand.
    sceneLoaded->SetValue(true);
    buyCount->SetValue(0);
    manageViews->List().clear();

    // The recorders listen before the scene exists, so they also hear what is raised while Build
    // runs. Build empties only `acquired` afterwards; the other records keep whatever came in by
    // then.
    openPopup->AddListener(Listener<PopupType>::Of(onPopup));
    changeMode->AddListener(Listener<>::Of(onModeChange));
    acquire->AddListener(Listener<const Vorlen::GameAssets::VorlenItemDataAsset*>::Of(onAcquire));
    tooltip->AddListener(Listener<platform::Handle<Vorlen::VorlenItemAgent>>::Of(onTooltip));
    analyticsClear->AddListener(Listener<>::Of(onClear));
    analyticsLose->AddListener(Listener<>::Of(onLose));
  }

  // Runs before any member is destroyed, so the channels and the handlers are both still alive.
  // Each removal pairs with an AddListener in the constructor and names the same handler member; a
  // new recorder needs a line in both places.
  ~RunScreenTest() override {
    openPopup->RemoveListener(Listener<PopupType>::Of(onPopup));
    changeMode->RemoveListener(Listener<>::Of(onModeChange));
    acquire->RemoveListener(Listener<const Vorlen::GameAssets::VorlenItemDataAsset*>::Of(onAcquire));
    tooltip->RemoveListener(Listener<platform::Handle<Vorlen::VorlenItemAgent>>::Of(onTooltip));
    analyticsClear->RemoveListener(Listener<>::Of(onClear));
    analyticsLose->RemoveListener(Listener<>::Of(onLose));
  }

  // Builds the scene once the test has set the save store and data up as it needs, and steps
  // until the run is ready.
  void Build() {
    using namespace platform;
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    auto& texts = Node::Create("Localization")->AddComponent<Vorlen::Localization::LocalizationManager>();
    texts._localizationAsset = table;
    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetTag(Camera::MainCameraTag);
    cameraNode->AddComponent<Camera>();

    Node* managerNode = Node::Create("MainGameManager");
    // The node stays inactive while the manager's fields are filled and the canvas is built, so
    // the run does not start on null fields or before its screens exist. The SetActive(true) near
    // the end of Build sets it going.
    managerNode->SetActive(false);
    manageNode = managerNode->CreateChild("Manage");
    battleNode = managerNode->CreateChild("Battle");
    timer = &managerNode->CreateChild("Timer")->AddComponent<Vorlen::Core::BattleTimer>();
    // The timer gets the address of a fixture member, not a loaded channel. `timerEnd` is declared
    // above `runtime`, so it outlives the timer's node.
    timer->_isTimerEnd = &timerEnd;
    manager = &managerNode->AddComponent<MainGameManager>();
    manager->_delvorDataAsset = gameData;
    manager->_itemContainer = container;
    manager->_characterData = character;
    manager->_manageAgent = manageNode;
    manager->_battleAgent = battleNode;
    manager->_battleTimer = timer;
    manager->_openPopupEvent = openPopup;
    // The popup agent gets this same variable as _popupIsOpen, so the manager and the agent share
    // one flag without knowing each other.
    manager->_isOpenPopupEvent = popupOpen;
    manager->_sceneLoadingCompleted = sceneLoaded;
    manager->_currentStage = currentStage;
    manager->_currentFloor = currentFloor;
    manager->_changeGameModeEvent = changeMode;
    manager->_changeFadeRangeValue = fade;
    manager->_acquireItemEvent = acquire;

    // Filled in before the canvas, because both the rest popup and the enemy backpack overlay are
    // given this look.
    itemLook.GameData = gameData;
    const Vorlen::Core::RunScreen::Texts localized{table, languageChanged};
    // The build order inside this callback matters: what is built later on the canvas shows over
    // what was built earlier, so moving a block changes which screen covers which.
    Instantiate(nullptr, "Canvas", [&](Node& node) {
      node.AddComponent<Canvas>();
      node.AddComponent<CanvasScaler>();
      RectTransform::Of(node);
      canvas = &node;
      Node* manageScreen = &Tesk::Engine::StretchedElement(node, "ManageScreen");
      // The battle button gets ManageScreen as its parent, so that node has to be created first.
      // In this and the following calls the designated initialisers must keep the order in which
      // the struct declares its fields, or the code does not compile.
      hud = Vorlen::Core::BuildRunHud(node, {.CurrentFloor = currentFloor,
                                             .BuyItemCount = buyCount,
                                             .ManageItemViews = manageViews,
                                             .OpenPopup = openPopup,
                                             .ClosePopup = closePopup,
                                             .ChangeGameMode = changeMode,
                                             .Texts = localized,
                                             .BattleButtonParent = manageScreen});
      // The popup is built before the overlay and so cannot be given a pointer to it; both get
      // `overlayChannel` instead. Leaving the run only counts up `leaves`, so the scene stays in
      // place for the test to look at.
      result = &Vorlen::Core::BuildPopupBattleResult(node, {.PlayerData = playerData,
                                                            .GameData = gameData,
                                                            .MonsterVisuals = visuals,
                                                            .EnemyBackpackView = overlayChannel,
                                                            .AnalyticsBattleClear = analyticsClear,
                                                            .AnalyticsBattleLose = analyticsLose,
                                                            .ClosePopup = closePopup,
                                                            .ChangeGameMode = changeMode,
                                                            .LeaveRun = [this] { ++leaves; },
                                                            .Texts = localized});
      // `acquire` is also the manager's _acquireItemEvent and is heard by the fixture, so an item
      // raised by this popup also lands in `acquired`.
      rest = &Vorlen::Core::BuildPopupBattleRestEvent(node, {.ItemContainer = container,
                                                             .ShowItemTooltip = tooltip,
                                                             .AcquireItem = acquire,
                                                             .ClosePopup = closePopup,
                                                             .ItemLook = itemLook,
                                                             .Texts = localized});
      // The overlay shows over the result popup (its monster icons open it); the settings over both.
      overlay = &Vorlen::Core::BuildEnemyBackpackView(node, {.MonsterVisuals = visuals,
                                                             .EnemyBackpackView = overlayChannel,
                                                             .ShowItemTooltip = tooltip,
                                                             .ItemLook = itemLook,
                                                             .Texts = localized});
      // `languageChanged` is the event that the other screens received within `localized`, so a
      // language picked here can reach their texts.
      settings = &Vorlen::Core::BuildPopupSettings(node, {.GameLanguage = language,
                                                          .OnLanguageChanged = languageChanged,
                                                          .MuteMasterSound = sound,
                                                          .ClosePopup = closePopup});

      // A popup opens through `openPopup` by its type, so each one needs an entry in _popups. The
      // enemy backpack overlay has none: it is shown by its own ShowDisplay and is not opened by a
      // PopupType.
      agent = &node.AddComponent<Tesk::Engine::Meta::PopupAgent>();
      agent->_enabledJoystick = joystick;
      agent->_popupIsOpen = popupOpen;
      agent->_isPopupAble = popupAble;
      agent->_openPopup = openPopup;
      agent->_closePopup = closePopup;
      agent->_popups.Add(PopupType::BattleResult, result);
      agent->_popups.Add(PopupType::RestItemEvent, rest);
      agent->_popups.Add(PopupType::Setting, settings);
      agent->_popups.Add(PopupType::NotiEmptyItem, hud.EmptyItemNotice);
      agent->_popups.Add(PopupType::NotiNotConsumeItem, hud.NotConsumeItemNotice);
      agent->_popups.Add(PopupType::NotiItemUnequipped, hud.ItemUnequippedNotice);
    });
    managerNode->SetActive(true);
    // ASSERT_TRUE returns from the function it stands in, which is why Build is a void method and
    // not part of the constructor. A failure ends Build, not the test that called it.
    ASSERT_TRUE(player.WaitUntil("the run to be ready", [&] { return manager->Initialized(); }));
    runtime.Step();
    // The character's starting items have been handed out; tests count what comes after.
    acquired.clear();
  }

  // Valid only after Build, since `manager` is null until then.
  Vorlen::Core::Backpack& PlayerBackpack() const { return *manager->PlayerUnit()->Backpack; }

  // Raises the mode change as the scene's controls do and steps until the switch has ended.
  void SwitchMode() {
    // The manager holds this channel as _changeGameModeEvent, and the fixture listens to it too,
    // so every call also adds one to `modeChanges`.
    changeMode->RaiseEvent();
    ASSERT_TRUE(player.WaitUntil("the mode switch to end", [&] { return !manager->IsSwitching(); }));
  }
  // Moves the run on to `floor` the way the run manager does after each won battle.
  void GoToFloor(int floor) {
    while (manager->Floor() < floor) ASSERT_TRUE(manager->ProceedFloor());
    // Gives the screens a frame to take up the new floor. It runs even when the loop made no call,
    // as when `floor` is the current floor or a lower one: the run never moves back.
    runtime.Step();
  }

  // The open popup on top, or null.
  Tesk::Engine::Meta::PopupBehaviour* TopPopup() const {
    Tesk::Engine::Meta::PopupBehaviour* popup = nullptr;
    // The out-parameter counts only when the call returns true; otherwise the result is null,
    // whatever was written to it.
    return agent->TryGetActivePopup(popup) ? popup : nullptr;
  }

  // Where a test writes what it draws: test-output beside the test binary.
  static std::filesystem::path FramePath(const std::string& name) {
    // SDL2 hands over a string that the caller must release with SDL_free, or null when it cannot
    // tell the path. The text is copied into `root` before the release, and SDL_free accepts null.
    char* base = SDL_GetBasePath();
    std::filesystem::path root = base != nullptr ? std::filesystem::path(base) : std::filesystem::current_path();
    SDL_free(base);
    root /= "test-output";
    // Does nothing when the folder is already there and throws when it cannot be made. With the
    // binary in /build/tests/, "run_hud.png" gives /build/tests/test-output/run_hud.png.
    std::filesystem::create_directories(root);
    return root / name;
  }

  // Declared first and so destroyed last: the asset and channel pointers below come from it, and
  // the fixture never deletes them.
  platform::AssetDatabase db;
  Vorlen::GameAssets::VorlenDataAsset* gameData = nullptr;
  Vorlen::GameAssets::VorlenItemContainerAsset* container = nullptr;
  Vorlen::Core::CharacterDataAsset* character = nullptr;
  Vorlen::Core::PlayerDataAsset* playerData = nullptr;
  Vorlen::GameAssets::MonsterVisualAsset* visuals = nullptr;
  const Vorlen::GameAssets::VorlenLocalizationTableAsset* table = nullptr;
  Tesk::Tools::StoredVariableString* language = nullptr;
  Tesk::Tools::GameEvent* languageChanged = nullptr;
  Tesk::Tools::StoredVariableInt* sound = nullptr;
  Tesk::Tools::RuntimeVariableInt* currentStage = nullptr;
  Tesk::Tools::RuntimeVariableInt* currentFloor = nullptr;
  Tesk::Tools::RuntimeVariableInt* buyCount = nullptr;
  Vorlen::GameAssets::CollectionVorlenGameItemAgent* manageViews = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* openPopup = nullptr;
  Tesk::Tools::GameEvent* closePopup = nullptr;
  Tesk::Tools::RuntimeVariableBool* popupOpen = nullptr;
  Tesk::Tools::RuntimeVariableBool* popupAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* joystick = nullptr;
  Tesk::Tools::RuntimeVariableBool* sceneLoaded = nullptr;
  Tesk::Tools::GameEvent* changeMode = nullptr;
  Tesk::Tools::GameEventFloat* fade = nullptr;
  Vorlen::GameEventVorlenItemData* acquire = nullptr;
  Vorlen::GameEventVorlenItemAgent* tooltip = nullptr;
  Tesk::Tools::RuntimeVariableComponent* overlayChannel = nullptr;
  Tesk::Tools::GameEvent* analyticsClear = nullptr;
  Tesk::Tools::GameEvent* analyticsLose = nullptr;
  Tesk::Tools::RuntimeVariableBool timerEnd;
  Vorlen::Core::ItemViewLook itemLook;

  // What the scene's listeners heard.
  std::vector<PopupType> popupsAsked;
  int modeChanges = 0;
  std::vector<const Vorlen::GameAssets::VorlenItemDataAsset*> acquired;
  // Raw pointers, read from the handle when the event arrives. They do not keep a view alive, so
  // once its node may be gone they are fit only for comparing.
  std::vector<Vorlen::VorlenItemAgent*> tooltips;
  int clearEvents = 0;
  int loseEvents = 0;
  int leaves = 0;
  // The handlers are members with initialisers, so they exist before the constructor's body
  // registers them, and they stay at one address for the fixture's whole life.
  std::function<void(const PopupType&)> onPopup = [this](const PopupType& type) { popupsAsked.push_back(type); };
  std::function<void()> onModeChange = [this] { ++modeChanges; };
  // The listener passes its payload by const reference; the payload here is itself a pointer to
  // const, hence `* const&`.
  std::function<void(const Vorlen::GameAssets::VorlenItemDataAsset* const&)> onAcquire =
      [this](const Vorlen::GameAssets::VorlenItemDataAsset* const& item) { acquired.push_back(item); };
  std::function<void(const platform::Handle<Vorlen::VorlenItemAgent>&)> onTooltip =
      [this](const platform::Handle<Vorlen::VorlenItemAgent>& view) { tooltips.push_back(view.Get()); };
  std::function<void()> onClear = [this] { ++clearEvents; };
  std::function<void()> onLose = [this] { ++loseEvents; };

  // Null until Build has run, like the other scene pointers below.
  platform::Node* canvas = nullptr;
  platform::Node* manageNode = nullptr;
  platform::Node* battleNode = nullptr;
  Vorlen::Core::BattleTimer* timer = nullptr;
  MainGameManager* manager = nullptr;
  // Held by value: BuildRunHud returns a bundle whose notices Build then registers with the popup
  // agent.
  Vorlen::Core::RunHud hud;
  Vorlen::Core::GameBattleEnemyBackpackView* overlay = nullptr;
  Vorlen::Core::PopupBattleResult* result = nullptr;
  Vorlen::Core::PopupBattleRestEvent* rest = nullptr;
  Vorlen::Core::PopupSettings* settings = nullptr;
  Tesk::Engine::Meta::PopupAgent* agent = nullptr;
  // Last, so the scene is torn down while the assets and variables it uses are still alive.
  platform::Runtime runtime;
  // Built from `runtime`, so it has to be declared after it; members are initialised in order of
  // declaration, whatever the constructor's list says.
  testsupport::ScenePlayer player;
};

}  // namespace runscreens
