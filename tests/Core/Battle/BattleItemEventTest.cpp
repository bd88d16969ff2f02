// The battle runner of one item: its cooldown on the scaled frame time and its speed, the reset
// that drops the overshoot, the moments that fire at once, and the binding to its on-screen item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Battle/BattleTestSupport.h"
#include "platform/core/Time.h"

namespace {

using namespace battletest;

// Each list keeps its calls in the order the runner makes them, so a test can compare whole
// sequences. Being a component, the view lives on a node and can be destroyed with it while a
// runner is still bound to it.
class RecordingItemView : public platform::Component, public IBattleItemView {
 public:
  std::vector<float> Refreshes;
  // Includes the fills sent while the view is being bound, so expected lists begin with those.
  std::vector<float> Fills;
  std::vector<AbilityBehaviourType> UseEffects;
  void ShowFloatingEffect(int, BackpackItemEffectType) override {}
  void Refresh(float remainTime) override { Refreshes.push_back(remainTime); }
  void SetFillAmount(float fill) override { Fills.push_back(fill); }
  void ShowUseItemEffect(AbilityBehaviourType bt) override { UseEffects.push_back(bt); }
};

// The step comes before Process, so frame 1 already has a frame's time to take off the cooldown.
// The runner keeps its remaining time between calls, so a second call goes on from where the first
// stopped; only the fighter is new.
class BattleItemEventTest : public BattleTest {
 protected:
  // The frames of play, counted from 1, on which the runner fired, over `frames` frames.
  std::vector<int> FiringFrames(BattleItemEvent& runner, int frames) {
    Fighter f = Spawn(MakeUnit(10));
    std::vector<int> fired;
    for (int frame = 1; frame <= frames; ++frame) {
      runtime.Step();
      if (runner.Process(*f.Agent, Play, UnitType::Player)) fired.push_back(frame);
    }
    return fired;
  }
};

TEST_F(BattleItemEventTest, TheCooldownRunsOnScaledFrameTimeAtTheItemsSpeed) {
  struct Case {
    const char* Name;
    float Cooldown;
    // Cooldown times 60 divided by the acceleration: 3 s at speed 3 gives 3 * 60 / 3 = 60 frames.
    float Acceleration;
    int PeriodFrames;
    // Within 250 frames. A period of 120 fits twice and one of 60 four times, even if rounding
    // shifts each period by a frame (4 * 61 = 244). A zero cooldown never fires.
    int Firings;
  };
  // 60 frames per second: the first firing comes one full cooldown after play begins, give or
  // take a frame of rounding, and every later one a whole cooldown after the last, since the
  // reset drops the overshoot.
  const Case cases[] = {
      {"two seconds", 2.f, 1.f, 120, 2},
      {"berserk on three seconds", 3.f, 3.f, 60, 4},
      {"no cooldown", 0.f, 1.f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto& data = items.Make(c.Name, c.Cooldown);
    ItemDefinitions::AddProbe(data, "hit", Play);
    auto backpack = OpenBackpack();
    BattleItemEvent runner(Place(*backpack, data, 0), {});
    runner.SetAccelerationRatio(c.Acceleration);
    std::vector<int> fired = FiringFrames(runner, 250);
    ASSERT_EQ(static_cast<int>(fired.size()), c.Firings);
    // The case without firings has no first frame to look at.
    if (fired.empty()) continue;
    EXPECT_NEAR(fired[0], c.PeriodFrames, 1);
    // Exact, unlike the check above: every period starts from the same full cooldown, so it takes
    // the same number of frames as the first. Carrying the overshoot over could make the gaps
    // differ.
    for (std::size_t i = 1; i < fired.size(); ++i) EXPECT_EQ(fired[i] - fired[i - 1], fired[0]);
  }
}

TEST_F(BattleItemEventTest, AFiringResetsToTheFullCooldownDroppingTheOvershoot) {
  auto& data = items.Make("axe", 2.f);
  ItemDefinitions::AddProbe(data, "hit", Play);
  auto backpack = OpenBackpack();
  BattleItemEvent runner(Place(*backpack, data, 0), {});
  Fighter f = Spawn(MakeUnit(10));
  // One frame takes 1/60 s, which passes zero by 0.01 s. Carrying that over would leave 1.99
  // instead of the full 2.
  runner.SetRemainTime(1.f / 60.f - 0.01f);
  runtime.Step();
  EXPECT_TRUE(runner.Process(*f.Agent, Play, UnitType::Player));
  EXPECT_FLOAT_EQ(runner.RemainTime(), 2.f);
}

TEST_F(BattleItemEventTest, NothingCoolsDownWhileGameTimeStandsStill) {
  auto& data = items.Make("axe", 2.f);
  ItemDefinitions::AddProbe(data, "hit", Play);
  auto backpack = OpenBackpack();
  BattleItemEvent runner(Place(*backpack, data, 0), {});
  Fighter f = Spawn(MakeUnit(10));
  // Held until the test ends, so it covers all 300 frames, 5 s of play in which a 2 s cooldown
  // would otherwise run out twice.
  platform::PauseHold hold;
  for (int i = 0; i < 300; ++i) {
    runtime.Step();
    EXPECT_FALSE(runner.Process(*f.Agent, Play, UnitType::Player));
  }
  EXPECT_FLOAT_EQ(runner.RemainTime(), 2.f);
}

TEST_F(BattleItemEventTest, OtherMomentsFireAtOnceWithoutTouchingTheCooldownAndSetTheFill) {
  auto& data = items.Make("tonic", 0.f);
  ItemDefinitions::AddProbe(data, "ready", Ready);
  ItemDefinitions::AddProbe(data, "hurt", Damaged);
  ItemDefinitions::AddProbe(data, "end", End);
  auto backpack = OpenBackpack();
  BattleItemEvent runner(Place(*backpack, data, 0), {});
  platform::Node* node = platform::Node::Create("TonicView");
  auto& view = node->AddComponent<RecordingItemView>();
  runner.SetBattleItemAgent(&view);
  Fighter f = Spawn(MakeUnit(10));

  EXPECT_TRUE(runner.Process(*f.Agent, Ready, UnitType::Player));
  EXPECT_TRUE(runner.Process(*f.Agent, Damaged, UnitType::Player));
  EXPECT_TRUE(runner.Process(*f.Agent, End, UnitType::Player));
  // The item has no ability for this moment, so nothing runs, and the lists below gain no entry
  // from this call.
  EXPECT_FALSE(runner.Process(*f.Agent, Manage, UnitType::Player));
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"ready@tonic", "hurt@tonic", "end@tonic"}));
  // Full when bound, empty after the ready moment, full after the others.
  EXPECT_EQ(view.Fills, (std::vector<float>{1, 0, 1, 1}));
  EXPECT_EQ(view.UseEffects, (std::vector<AbilityBehaviourType>{Ready, Damaged, End}));
}

TEST_F(BattleItemEventTest, AnItemWhoseAbilitiesAllFailStillResetsButShowsNoUse) {
  auto& data = items.Make("dud", 1.f);
  ItemDefinitions::AddProbe(data, "fizzle", Play, /*result=*/false);
  auto backpack = OpenBackpack();
  BattleItemEvent runner(Place(*backpack, data, 0), {});
  platform::Node* node = platform::Node::Create("DudView");
  auto& view = node->AddComponent<RecordingItemView>();
  runner.SetBattleItemAgent(&view);
  // Process answers false when no ability succeeds, so the attempt isn't counted as a firing; the
  // log shows that the probe did run once.
  EXPECT_TRUE(FiringFrames(runner, 61).empty());
  EXPECT_EQ(ProbeLog().size(), 1u);
  // Reset to 1 s, less at most one further frame.
  EXPECT_GT(runner.RemainTime(), 0.9f);
  EXPECT_TRUE(view.UseEffects.empty());
}

TEST_F(BattleItemEventTest, BindingAViewHearsLaterTimesReplacesTheCallbackAndSurvivesTheViewsDestruction) {
  auto& data = items.Make("coin purse", 1.f);
  ItemDefinitions::AddProbe(data, "hit", Play);
  auto& manage = items.Make("piggy bank", 1.f);
  ItemDefinitions::AddProbe(manage, "coins", Manage);
  auto backpack = OpenBackpack();
  BattleItemEvent runner(Place(*backpack, data, 0), {});
  BattleItemEvent manageRunner(Place(*backpack, manage, 1), {});
  int oldCallback = 0;
  // Set before the view is bound, so binding must replace it: the count stays 0 through the firing
  // below.
  runner.OnActivatedItemCallback = [&](AbilityBehaviourType) { ++oldCallback; };

  platform::Node* node = platform::Node::Create("View");
  auto& view = node->AddComponent<RecordingItemView>();
  runner.SetBattleItemAgent(&view);
  EXPECT_TRUE(view.Refreshes.empty()) << "the current time is not told";
  EXPECT_EQ(view.Fills, std::vector<float>{1});
  // 61 frames hold exactly one firing in each of the three runs here: a 60-frame period fires on
  // processed frames 60, 120 and 180, a 61-frame one on 61, 122 and 183.
  EXPECT_EQ(FiringFrames(runner, 61).size(), 1u);
  EXPECT_EQ(oldCallback, 0);
  EXPECT_EQ(view.UseEffects.size(), 1u);
  EXPECT_GE(view.Refreshes.size(), 60u);

  // On the same node as the first view, so destroying the node takes both.
  auto& manageView = node->AddComponent<RecordingItemView>();
  manageRunner.SetBattleItemAgent(&manageView);
  EXPECT_EQ(manageView.Fills, (std::vector<float>{1, 0})) << "an item with a manage-phase ability starts empty";

  // Destruction is completed by the next step. After it the references to both views dangle and
  // must not be used.
  platform::Destroy(node);
  runtime.Step();
  EXPECT_FALSE(runner.BattleItemAgent());
  EXPECT_EQ(FiringFrames(runner, 61).size(), 1u);

  // Unbinding keeps the callback there is.
  runner.SetBattleItemAgent(nullptr);
  int kept = 0;
  runner.OnActivatedItemCallback = [&](AbilityBehaviourType) { ++kept; };
  // With no view bound, a second unbinding must still leave the new callback in place, so the next
  // firing reaches it.
  runner.SetBattleItemAgent(nullptr);
  EXPECT_EQ(FiringFrames(runner, 61).size(), 1u);
  EXPECT_EQ(kept, 1);
}

TEST_F(BattleItemEventTest, InitializeTakesTheDefinitionsValuesAgain) {
  auto& data = items.Make("club", 1.5f, 4, 9);
  auto backpack = OpenBackpack();
  BattleItemEvent runner(Place(*backpack, data, 0), {});
  // Each value set here differs from the one expected after Initialize, so a field left out of the
  // reset would show.
  runner.SetLowDamage(9);
  runner.SetBonusDamage(3);
  runner.SetCriticalRatio(0.5f);
  runner.SetCriticalDamageRatio(3.f);
  runner.SetAccelerationRatio(3.f);
  runner.SetRemainTime(0.1f);
  runner.Initialize();
  EXPECT_EQ(runner.LowDamage, 4);
  EXPECT_EQ(runner.HighDamage, 9);
  EXPECT_EQ(runner.BonusDamage, 0);
  EXPECT_FLOAT_EQ(runner.CriticalRatio, 0.f);
  EXPECT_FLOAT_EQ(runner.CriticalDamageRatio, 2.f);
  EXPECT_FLOAT_EQ(runner.AccelerationRatio, 1.f);
  EXPECT_FLOAT_EQ(runner.Delay, 1.5f);
  EXPECT_FLOAT_EQ(runner.RemainTime(), 1.5f);
}

}  // namespace
