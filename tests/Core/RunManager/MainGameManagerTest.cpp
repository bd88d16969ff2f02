// The run manager on the real frame loop at a fixed delta: the run's start (stage, floor 1,
// player unit, starting items a frame later), floors up to the final one, the fades, the mode
// switches with and without the rest event, and runs cut short or fed broken scene data.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/GameAgent/MainGameManager.h"
#include "Core/Backpack/Backpack.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Global/Vorlen.h"
#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"

using namespace platform;
using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::Listener;
using Vorlen::Core::MainGameManager;
using Vorlen::Core::StageDataAsset;
using Vorlen::Core::StageFloorData;
using Vorlen::GameAssets::VorlenDataAsset;
using Vorlen::GameAssets::VorlenItemDataAsset;

namespace {

// What the scene's listeners heard, each with the frame it arrived on.
struct Heard {
  // Kept in the order raised, so front() is a fade's first value and back() its latest; tests
  // clear it first when they need to measure one fade alone.
  std::vector<float> Fades;
  std::vector<PopupType> Popups;
  // The frame is stored beside the asset so that a test can check when an item arrived as well as
  // which came first.
  std::vector<std::pair<const VorlenItemDataAsset*, int64_t>> Items;
  // The mode at the moment the rest popup was asked for.
  std::vector<MainGameMode> ModeAtPopup;
  // Counts raises of the floor channel whatever the value, so the reset to 0 at the start of a run
  // counts too.
  int FloorRaises = 0;
};

// Holds a three-floor stage, its game data and the event channels by value, and wires a manager to
// them through raw pointers. Tests change the assets before calling Build, because the stage, the
// player unit and the starting items are read as the run starts.
class MainGameManagerTest : public ::testing::Test {
 protected:
  // A fixed step of 1/60 s makes frame counts and durations interchangeable: 30 steps are 0.5 s,
  // 120 steps are 2 s.
  MainGameManagerTest() : runtime(RuntimeOptions{1.f / 60.f, 12345}) {
    KeyValueStore::UseInMemory();
    // Three floors; floor 2 holds a rest event.
    stage.StageKey = 7;
    for (int floor = 1; floor <= 3; ++floor) {
      // The floor entries are null, since these tests need just the keys 1 to 3, which decide how
      // far ProceedFloor may go.
      stage.FloorInfo.Add(floor, nullptr);
      StageFloorData economy;
      // A grade weight is what marks a floor as having a rest event; floors 1 and 3 keep an empty
      // table and so open no popup.
      if (floor == 2) economy.RestEventItemGradeWeight.Add(VorlenItemGrade::Common, 10);
      stage.StageFloorData.Add(floor, economy);
    }
    // The game data holds the address, not a copy, so a test may still edit the stage after this
    // point and before Build.
    data.StageDataAssets.push_back(&stage);
    sword.Name = "Sword";
    shield.Name = "Shield";
    // The list order matters: the items must be handed out as sword, then shield.
    character.DefaultItems = {&sword, &shield};
    character.DefaultBackpack = &backpack;

    // Listening starts here, before a manager exists, so the raises made while the run starts are
    // recorded as well.
    fade.AddListener(Listener<float>::Of(onFade));
    popup.AddListener(Listener<PopupType>::Of(onPopup));
    acquire.AddListener(Listener<const VorlenItemDataAsset*>::Of(onAcquire));
    currentFloor.AddListener(Listener<>::Of(onFloor));
  }

  // This body runs before the members are destroyed, so whatever the runtime's teardown raises no
  // longer reaches the recorders.
  ~MainGameManagerTest() override {
    fade.RemoveAllListener();
    popup.RemoveAllListener();
    acquire.RemoveAllListener();
    currentFloor.RemoveAllListener();
  }

  // The scene as the builder leaves it: both phases active until the manager starts.
  void Build() {
    manageNode = Node::Create("Manage");
    battleNode = Node::Create("Battle");
    root = Node::Create("MainGameManager");
    // The node stays inactive while its fields are filled in; activating it first would let the
    // manager enable itself with its channels and assets still null.
    root->SetActive(false);
    manager = &root->AddComponent<MainGameManager>();
    manager->_delvorDataAsset = &data;
    manager->_characterData = &character;
    manager->_manageAgent = manageNode;
    manager->_battleAgent = battleNode;
    manager->_openPopupEvent = &popup;
    manager->_isOpenPopupEvent = &isPopupOpen;
    manager->_sceneLoadingCompleted = &sceneLoaded;
    manager->_currentStage = &currentStage;
    manager->_currentFloor = &currentFloor;
    manager->_changeGameModeEvent = &changeMode;
    manager->_changeFadeRangeValue = &fade;
    manager->_acquireItemEvent = &acquire;
    root->SetActive(true);
    // One step is enough for the manager to start: afterwards the floor is 1, but the starting
    // items have not been handed out yet.
    runtime.Step();
  }

  // Raises the mode change and steps until the switch has ended.
  void Switch() {
    // Toggles between the phases, so two calls from the manage phase make one full round and move
    // the run up a floor, unless it is on the final one.
    changeMode.RaiseEvent();
    // The bound of 1000 turns a switch that hangs into a failure instead of an endless loop. A
    // failed ASSERT here returns from this helper alone; the calling test carries on.
    ASSERT_TRUE(runtime.StepUntil([&] { return !manager->IsSwitching(); }, 1000));
  }

  // The channels and assets outlive the runtime, whose teardown disables the manager.
  StageDataAsset stage;
  VorlenDataAsset data;
  VorlenItemDataAsset sword, shield;
  Vorlen::GameAssets::BackpackDataAsset backpack;
  Vorlen::Core::CharacterDataAsset character;
  Tesk::Engine::Meta::GameEventPopupState popup;
  Tesk::Tools::RuntimeVariableBool isPopupOpen, sceneLoaded, timerEnd;
  Tesk::Tools::RuntimeVariableInt currentStage, currentFloor;
  Tesk::Tools::GameEvent changeMode;
  Tesk::Tools::GameEventFloat fade;
  Vorlen::GameEventVorlenItemData acquire;

  Heard heard;
  // The callbacks are named members because a Listener is built from the function object, and the
  // same object is needed again to remove that listener.
  std::function<void(const float&)> onFade = [this](const float& v) { heard.Fades.push_back(v); };
  std::function<void(const PopupType&)> onPopup = [this](const PopupType& type) {
    heard.Popups.push_back(type);
    // Read during the raise itself, which shows whether the popup was requested before or after
    // the modes swapped. The manager pointer must be set by then.
    heard.ModeAtPopup.push_back(manager->GameMode());
  };
  std::function<void(const VorlenItemDataAsset* const&)> onAcquire = [this](const VorlenItemDataAsset* const& item) {
    heard.Items.emplace_back(item, Time::FrameCount());
  };
  std::function<void()> onFloor = [this] { ++heard.FloorRaises; };

  Runtime runtime;

  Node* root = nullptr;
  Node* manageNode = nullptr;
  Node* battleNode = nullptr;
  MainGameManager* manager = nullptr;
};

TEST_F(MainGameManagerTest, TheRunStartsOnFloorOneInTheManagePhaseWithThePlayerUnit) {
  Build();

  EXPECT_EQ(currentStage.Value(), 7);
  EXPECT_EQ(manager->Floor(), 1);
  // Both raises happen within Build, so a listener on the floor channel must be ready for the
  // value 0 before it sees floor 1.
  EXPECT_EQ(heard.FloorRaises, 2) << "set to 0, then raised to 1";
  EXPECT_EQ(manager->GameMode(), MainGameMode::Manage);
  EXPECT_TRUE(manageNode->ActiveSelf());
  EXPECT_FALSE(battleNode->ActiveSelf());
  EXPECT_TRUE(manager->IsFadeEnd());
  EXPECT_FALSE(manager->IsWin());
  EXPECT_EQ(manager->StageData(), &stage);
  EXPECT_EQ(MainGameManager::Instance(), manager);

  const auto& unit = manager->PlayerUnit();
  ASSERT_NE(unit, nullptr);
  // The fixture sets no stats and buys no masteries, so 2000 health, no shield and 5 mana are the
  // base values that masteries add to.
  EXPECT_EQ(unit->Hp, 2000);
  EXPECT_EQ(unit->RemainHp(), 2000);
  EXPECT_EQ(unit->Shield, 0);
  EXPECT_EQ(unit->Mana(), 5);
  EXPECT_EQ(unit->Role, UnitRole::Attack);
  ASSERT_NE(unit->Backpack, nullptr);
}

// The stage the run plays is taken when it starts: a clear stored at its end (which moves the
// game data's active stage on) leaves the run, its result and its floors on the stage it began.
TEST_F(MainGameManagerTest, TheRunKeepsItsStageWhenTheClearIsStored) {
  StageDataAsset next;
  next.StageKey = 8;
  next.FloorInfo.Add(1, nullptr);
  next.StageFloorData.Add(1, StageFloorData{});
  data.StageDataAssets.push_back(&next);
  Build();
  ASSERT_EQ(manager->StageData(), &stage);
  // The key ends in the StageKey of the running stage, 7. With that clear stored, the game data
  // moves on to the next stage in its list.
  KeyValueStore::Current().SetInt("Clear.7", 1);
  ASSERT_EQ(data.GetActiveStageData(), &next);
  EXPECT_EQ(manager->StageData(), &stage);
  // The next stage has a single floor, so reaching floor 2 is possible only if the manager still
  // counts the floors of the stage it started with.
  EXPECT_TRUE(manager->ProceedFloor()) << "the run's own three floors";
  EXPECT_EQ(manager->Floor(), 2);
}

// A scene may name the stage (the tutorial scene names the tutorial stage); unset, the active one.
TEST_F(MainGameManagerTest, TheSceneCanNameTheStage) {
  StageDataAsset chosen;
  chosen.StageKey = 3;
  chosen.FloorInfo.Add(1, nullptr);
  chosen.StageFloorData.Add(1, StageFloorData{});
  manageNode = Node::Create("Manage");
  battleNode = Node::Create("Battle");
  root = Node::Create("MainGameManager");
  root->SetActive(false);
  manager = &root->AddComponent<MainGameManager>();
  manager->_delvorDataAsset = &data;
  // Wired by hand instead of through Build, since the stage must be named before the node is
  // activated. The fade, popup and mode channels stay unset, so this test makes no switch.
  manager->_stageData = &chosen;
  manager->_characterData = &character;
  manager->_currentStage = &currentStage;
  manager->_currentFloor = &currentFloor;
  manager->_sceneLoadingCompleted = &sceneLoaded;
  root->SetActive(true);
  runtime.Step();
  EXPECT_EQ(manager->StageData(), &chosen);
  EXPECT_EQ(currentStage.Value(), 3);
  EXPECT_EQ(manager->Floor(), 1);
}

TEST_F(MainGameManagerTest, InitializedWaitsForTheSceneLoadingFlag) {
  Build();
  // Ten more frames show that time alone does not complete initialization; the flag has to be set.
  runtime.Step(10);
  EXPECT_FALSE(manager->Initialized());
  sceneLoaded.SetValue(true);
  runtime.Step();
  EXPECT_TRUE(manager->Initialized());
}

TEST_F(MainGameManagerTest, StartingItemsArriveOneFrameAfterFloorOneInListOrder) {
  int64_t startFrame = -1;
  std::function<void()> onStart = [&] {
    // Skips the raise for floor 0, and the check for a negative frame keeps the first frame on
    // which floor 1 was seen.
    if (currentFloor.Value() == 1 && startFrame < 0) startFrame = Time::FrameCount();
  };
  currentFloor.AddListener(Listener<>::Of(onStart));
  Build();
  EXPECT_TRUE(heard.Items.empty()) << "not on the frame the floor became 1";
  runtime.Step(3);

  ASSERT_EQ(heard.Items.size(), 2u);
  EXPECT_EQ(heard.Items[0].first, &sword);
  EXPECT_EQ(heard.Items[1].first, &shield);
  // Both items share one frame, the one after the floor raise, so code that reacts to floor 1 has
  // finished before any item arrives.
  EXPECT_EQ(heard.Items[0].second, startFrame + 1);
  EXPECT_EQ(heard.Items[1].second, startFrame + 1);
}

TEST_F(MainGameManagerTest, BoughtMasteriesRaiseTheStartingStats) {
  // Two nodes of one type test that values add up: health is 2000 + 100 + 50 = 2150 and mana 5 + 2
  // = 7. The node worth 40 mana stays locked and must not count.
  VorlenDataAsset::MasteryLevelData row;
  const std::pair<MasteryType, int> nodes[] = {{MasteryType::IncreaseMaxHp, 100},
                                               {MasteryType::IncreaseMaxHp, 50},
                                               {MasteryType::GainShieldAtStart, 20},
                                               {MasteryType::IncreaseMaxMp, 2},
                                               {MasteryType::IncreaseMaxMp, 40}};
  for (const auto& [type, value] : nodes) {
    VorlenDataAsset::MasteryData node;
    node.Type = type;
    node.Value = value;
    row.Normal.push_back(node);
  }
  // The last node is not bought.
  for (size_t i = 0; i + 1 < row.Normal.size(); ++i) row.Normal[i].Unlock();
  // Added before Build, because the player unit takes its bonuses when the run starts.
  data.Masteries.Add(1, row);

  Build();
  const auto& unit = manager->PlayerUnit();
  EXPECT_EQ(unit->Hp, 2150);
  EXPECT_EQ(unit->Shield, 20);
  EXPECT_EQ(unit->Mana(), 7);
}

TEST_F(MainGameManagerTest, FloorsStopAtTheFinalFloor) {
  Build();
  // The run is on floor 1 of 3, so two calls succeed (1 to 2, 2 to 3) and a third has nowhere to
  // go.
  EXPECT_TRUE(manager->ProceedFloor());
  EXPECT_TRUE(manager->ProceedFloor());
  EXPECT_EQ(manager->Floor(), 3);
  const int raises = heard.FloorRaises;

  EXPECT_FALSE(manager->ProceedFloor());
  EXPECT_EQ(manager->Floor(), 3);
  EXPECT_EQ(heard.FloorRaises, raises) << "the final floor raises nothing";
  runtime.Step(3);
  // Counted after two more floor raises, so handing out the items is tied to the start of the run
  // and not to each change of floor.
  EXPECT_EQ(heard.Items.size(), 2u) << "the starting items are handed out once";

  // A return to the manage phase on the final floor keeps the floor and still ends its switch.
  Switch();
  // The first switch enters the battle, this one returns. The return tries to raise the floor and
  // is refused, which must not leave the screen covered or the switch unfinished.
  Switch();
  EXPECT_EQ(manager->GameMode(), MainGameMode::Manage);
  EXPECT_EQ(manager->Floor(), 3);
  EXPECT_TRUE(manager->IsFadeEnd());
}

TEST_F(MainGameManagerTest, AFadeRaisesItsStartAtOnceAndItsEndLast) {
  struct Case {
    float Delay, Start, End;
  };
  // Covers a rise from a partly covered screen, a fall, a longer rise over the whole range, and a
  // delay of zero, which must still raise its end value.
  const Case cases[] = {{0.5f, 0.25f, 1.f}, {0.5f, 1.f, 0.f}, {1.f, 0.f, 1.f}, {0.f, 1.f, 0.f}};
  Build();
  for (const Case& c : cases) {
    heard.Fades.clear();
    Task<> task = manager->FadeEvent(c.Delay, c.Start, c.End);
    // Checked before any step is run: the start value is raised inside the call itself, so the
    // screen does not wait a frame for it.
    ASSERT_EQ(heard.Fades.size(), 1u);
    EXPECT_FLOAT_EQ(heard.Fades.front(), c.Start);
    ASSERT_TRUE(runtime.StepUntil([&] { return task.IsDone(); }, 1000)) << c.Delay << " s";
    EXPECT_FLOAT_EQ(heard.Fades.back(), c.End) << c.Delay << " s";
    // Values must stay between start and end and never turn back, whichever direction the fade
    // runs. Equal neighbours are allowed.
    for (size_t i = 1; i < heard.Fades.size(); ++i) {
      const float lo = std::min(c.Start, c.End), hi = std::max(c.Start, c.End);
      EXPECT_GE(heard.Fades[i], lo);
      EXPECT_LE(heard.Fades[i], hi);
      if (c.End > c.Start) {
        EXPECT_GE(heard.Fades[i], heard.Fades[i - 1]);
      } else {
        EXPECT_LE(heard.Fades[i], heard.Fades[i - 1]);
      }
    }
    // Steps of 0.1 s over the delay, and one more that lands past the end.
    if (c.Delay > 0) {
      // A lower bound: 0.5 s gives 5 + 1 = 6 values and 1 s gives 10 + 1 = 11, counting the start.
      EXPECT_GE(heard.Fades.size(), static_cast<size_t>(c.Delay / 0.1f) + 1);
    }
  }
}

TEST_F(MainGameManagerTest, AFadeStallsWhileTimeIsStopped) {
  Build();
  Task<> task = manager->FadeEvent(0.5f, 0.f, 1.f);
  Time::SetTimeScale(0.f);
  // 120 frames are 2 s of real stepping, four times the fade's length, yet only the start value
  // has been heard. Fades follow scaled time, so pausing the game pauses a switch too.
  runtime.Step(120);
  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(heard.Fades.size(), 1u);
  Time::SetTimeScale(1.f);
  ASSERT_TRUE(runtime.StepUntil([&] { return task.IsDone(); }, 1000));
  EXPECT_FLOAT_EQ(heard.Fades.back(), 1.f);
}

TEST_F(MainGameManagerTest, IntoBattleTheFloorAndTheResultStayAndTheManaIsRefilled) {
  Build();
  manager->SetIsWin(true);
  // Leaves 1 of 5 mana, so the 5 expected at the end can come only from a refill.
  manager->PlayerUnit()->IncreaseRemainMana(-4);
  changeMode.RaiseEvent();
  ASSERT_FALSE(heard.Fades.empty());
  EXPECT_FLOAT_EQ(heard.Fades.front(), 0.25f) << "no rest event on the way into a battle";

  // Stops in the middle of the switch, on the swap, when the last fade value must be 1. The
  // uncovering fade down to 0 follows.
  ASSERT_TRUE(runtime.StepUntil([&] { return manager->GameMode() == MainGameMode::Battle; }, 1000));
  EXPECT_FALSE(manager->IsFadeEnd());
  EXPECT_FLOAT_EQ(heard.Fades.back(), 1.f) << "swapped behind a covered screen";
  EXPECT_TRUE(battleNode->ActiveSelf());
  EXPECT_FALSE(manageNode->ActiveSelf());
  ASSERT_TRUE(runtime.StepUntil([&] { return !manager->IsSwitching(); }, 1000));

  EXPECT_TRUE(manager->IsFadeEnd());
  EXPECT_FLOAT_EQ(heard.Fades.back(), 0.f);
  EXPECT_EQ(manager->Floor(), 1);
  EXPECT_TRUE(manager->IsWin());
  EXPECT_EQ(manager->PlayerUnit()->RemainMana(), 5);
  EXPECT_TRUE(heard.Popups.empty());
}

TEST_F(MainGameManagerTest, BackToManageRaisesTheFloorBeforeTheFadeEndsAndClearsTheResult) {
  Build();
  Switch();
  manager->SetIsWin(true);
  // Spends all 5 mana during the battle, so the refill on the way back is tested from empty.
  manager->PlayerUnit()->IncreaseRemainMana(-5);
  changeMode.RaiseEvent();
  ASSERT_TRUE(runtime.StepUntil([&] { return manager->GameMode() == MainGameMode::Manage; }, 1000));
  EXPECT_EQ(manager->Floor(), 2) << "raised on the swap, while the fade still covers the screen";
  EXPECT_FALSE(manager->IsFadeEnd());
  // The result outlives the swap and is cleared later in the switch: it is still true here and
  // false once IsSwitching ends.
  EXPECT_TRUE(manager->IsWin());
  ASSERT_TRUE(runtime.StepUntil([&] { return !manager->IsSwitching(); }, 1000));

  EXPECT_TRUE(manageNode->ActiveSelf());
  EXPECT_FALSE(battleNode->ActiveSelf());
  EXPECT_FALSE(manager->IsWin());
  EXPECT_EQ(manager->PlayerUnit()->RemainMana(), 5);
  EXPECT_TRUE(heard.Popups.empty()) << "floor 1 has no rest event";
}

TEST_F(MainGameManagerTest, AfterABattleOnARestFloorThePopupOpensBeforeTheSwapAndHoldsIt) {
  Build();
  Switch();  // battle on floor 1
  Switch();  // manage on floor 2
  Switch();  // battle on floor 2
  ASSERT_EQ(manager->Floor(), 2);
  heard.Fades.clear();

  changeMode.RaiseEvent();
  // Puts the flag in a known closed state before the popup is requested; the listener below then
  // opens it.
  isPopupOpen.SetValue(false);
  // The popup agent sets the flag when it opens.
  std::function<void(const PopupType&)> opens = [&](const PopupType&) { isPopupOpen.SetValue(true); };
  // Stands in for the popup agent by setting the flag during the raise. The manager then finds the
  // popup open and holds the swap until the flag falls.
  popup.AddListener(Listener<PopupType>::Of(opens));
  ASSERT_TRUE(runtime.StepUntil([&] { return !heard.Popups.empty(); }, 1000));
  EXPECT_EQ(heard.Popups, std::vector<PopupType>{PopupType::RestItemEvent});
  EXPECT_EQ(heard.ModeAtPopup.front(), MainGameMode::Battle) << "opened before the modes swap";
  EXPECT_FLOAT_EQ(heard.Fades.front(), 0.25f);
  EXPECT_FLOAT_EQ(heard.Fades.back(), 1.f);

  // Long enough for the uncovering fade to finish, so the mode checked below is held back by the
  // open popup and not by a fade still running.
  runtime.StepSeconds(5.f);
  EXPECT_FLOAT_EQ(heard.Fades.back(), 0.f) << "the screen uncovered for the popup";
  EXPECT_EQ(manager->GameMode(), MainGameMode::Battle) << "the swap waits for the popup";
  EXPECT_TRUE(manager->IsFadeEnd());
  // Marks where the second half of the switch begins: the value at this index is the first one
  // raised after the popup closes, a new covering fade from 0.25.
  const size_t beforeClose = heard.Fades.size();

  isPopupOpen.SetValue(false);
  ASSERT_TRUE(runtime.StepUntil([&] { return !manager->IsSwitching(); }, 1000));
  ASSERT_GT(heard.Fades.size(), beforeClose);
  EXPECT_FLOAT_EQ(heard.Fades[beforeClose], 0.25f);
  EXPECT_EQ(manager->GameMode(), MainGameMode::Manage);
  EXPECT_EQ(manager->Floor(), 3);
  EXPECT_EQ(heard.Popups.size(), 1u);
  // The function is a local of this test, so its listener has to go before it leaves scope.
  popup.RemoveListener(Listener<PopupType>::Of(opens));
}

TEST_F(MainGameManagerTest, TheBattleTimeIsTheBattleTimersTimeLeft) {
  Build();
  EXPECT_EQ(manager->BattleRemainTime(), 0.f) << "no timer set";
  Node* timerNode = Node::Create("Timer");
  auto& timer = timerNode->AddComponent<Vorlen::Core::BattleTimer>();
  timer._isTimerEnd = &timerEnd;
  timer._timerText = &timerNode->CreateChild("Text")->AddComponent<Text>();
  // Attached after the run has started, which works because the remaining time is read from the
  // timer on request.
  manager->_battleTimer = &timer;
  timer.ResetTimer();
  timer.StartTimer();
  // Half a second of battle, enough to bring the time left below the full battle time.
  runtime.Step(30);
  timer.StopTimer();
  EXPECT_EQ(manager->BattleRemainTime(), timer.RemainTime());
  EXPECT_LT(manager->BattleRemainTime(), static_cast<float>(Vorlen::MainBattleTime));
}

TEST_F(MainGameManagerTest, TheModeEventIsHeardOnlyWhileEnabled) {
  Build();
  EXPECT_EQ(changeMode.ListenerCount(), 1u);
  // Disabling drops the manager's one listener, so the raise below reaches nobody and no fade
  // starts.
  manager->SetEnabled(false);
  EXPECT_EQ(changeMode.ListenerCount(), 0u);
  changeMode.RaiseEvent();
  runtime.StepSeconds(3.f);
  EXPECT_EQ(manager->GameMode(), MainGameMode::Manage);
  EXPECT_TRUE(heard.Fades.empty());
}

TEST_F(MainGameManagerTest, ASecondRaiseDuringASwitchIsRefused) {
  Build();
  changeMode.RaiseEvent();
  // Lands while the first switch is still under way, so the next raise meets a busy manager.
  runtime.StepSeconds(0.7f);
  changeMode.RaiseEvent();
  ASSERT_TRUE(runtime.StepUntil([&] { return !manager->IsSwitching(); }, 1000));
  // Gives a queued second switch time to show itself; it would bring the run back to the manage
  // phase and up to floor 2.
  runtime.StepSeconds(3.f);
  EXPECT_EQ(manager->GameMode(), MainGameMode::Battle) << "one swap, not two";
  EXPECT_EQ(manager->Floor(), 1);
}

TEST_F(MainGameManagerTest, LeavingTheSceneMidSwitchStopsTheSwitchQuietly) {
  Build();
  changeMode.RaiseEvent();
  runtime.StepSeconds(0.7f);
  ASSERT_TRUE(manager->IsSwitching());
  Destroy(root);
  // The step lets the destruction take effect before the fades are counted. The manager pointer
  // must not be used from here on.
  runtime.Step();
  const size_t fades = heard.Fades.size();
  runtime.StepSeconds(3.f);
  EXPECT_EQ(heard.Fades.size(), fades) << "no fade after the manager is gone";
  EXPECT_EQ(MainGameManager::Instance(), nullptr);
}

TEST_F(MainGameManagerTest, BrokenSceneDataNeitherCrashesNorStallsTheRun) {
  // A floor missing from the stage's floor data: the switch goes on as on a floor without a rest
  // event.
  stage.StageFloorData = {};
  character.DefaultBackpack = nullptr;
  Build();
  ASSERT_NE(manager->PlayerUnit()->Backpack, nullptr) << "an empty backpack stands in";
  Switch();
  Switch();
  EXPECT_EQ(manager->GameMode(), MainGameMode::Manage);
  EXPECT_EQ(manager->Floor(), 2);
  EXPECT_TRUE(heard.Popups.empty());
}

TEST_F(MainGameManagerTest, GameDataWithoutStagesStartsNoFloor) {
  // With no stage to play, the floor stays at 0 and ProceedFloor refuses. The player unit is still
  // created, but the starting items, which follow floor 1, are not handed out.
  data.StageDataAssets.clear();
  Build();
  EXPECT_EQ(manager->StageData(), nullptr);
  EXPECT_EQ(manager->Floor(), 0);
  EXPECT_FALSE(manager->ProceedFloor());
  ASSERT_NE(manager->PlayerUnit(), nullptr);
  runtime.Step(3);
  EXPECT_TRUE(heard.Items.empty());
}

}  // namespace
