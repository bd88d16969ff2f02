// The result popup after a battle of the first stage, as a table of outcomes: which panel shows,
// what is paid and stored, which analytics event is raised, the monsters and the tip of a loss,
// and where its controls lead. Every case opens the popup twice: the second opening shows the
// same result and pays, stores and raises nothing.
#include <ostream>
#include <string>
#include <vector>

#include "Core/RunScreens/RunScreenFixture.h"
#include "Core/Stage/StageDataAsset.h"

namespace {

using runscreens::FramesPerSecond;
using runscreens::PopupType;
using ResultState = Vorlen::Core::PopupBattleResult::ResultState;

struct Paid {
  int Exp = 0, Gold = 0, Soul = 0;
  bool operator==(const Paid&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Paid& p) {
    return out << "{Exp " << p.Exp << ", Gold " << p.Gold << ", Soul " << p.Soul << "}";
  }
};

struct Outcome {
  const char* Name;
  int Floor;
  bool IsWin;
  bool ClearedBefore;
  // Frames the battle timer ran (64 a second from 45 s); -1 runs it out.
  int TimerFrames;
  ResultState State;
  Paid Rewards;
  // The reward entries shown, in order.
  std::vector<std::string> Entries;
  int Monsters;
  const char* Tip;
};

void PrintTo(const Outcome& outcome, std::ostream* out) { *out << outcome.Name; }

const Outcome Outcomes[] = {
    // A floor below the last pays nothing and shows no rewards.
    {"FloorClear", 3, true, false, 0, ResultState::FloorClear, {}, {}, 0, nullptr},
    // Floors 1 to 6 (Exp 300, Gold 132) and the first-clear rewards (Gold 100, Soul 3, Exp 60),
    // summed by resource in order of first appearance.
    {"FirstStageClear", 6, true, false, 0, ResultState::StageClear, {360, 232, 3}, {"360", "232", "3"}, 0, nullptr},
    {"StageClearAgain", 6, true, true, 0, ResultState::StageClear, {300, 132, 0}, {"300", "132"}, 0, nullptr},
    // 15 s left is the emergency's edge: more damage was needed.
    {"LoseOnFloorOne",
     1,
     false,
     false,
     30 * FramesPerSecond,
     ResultState::Lose,
     {},
     {},
     1,
     Vorlen::Core::PopupBattleResult::MoreDamageTip},
    // A frame above 15 s: more armour.
    {"LoseOnFloorFour",
     4,
     false,
     false,
     30 * FramesPerSecond - 1,
     ResultState::Lose,
     {105, 48, 0},
     {"105", "48"},
     2,
     Vorlen::Core::PopupBattleResult::MoreArmorTip},
    {"LoseByTimeOut",
     5,
     false,
     false,
     -1,
     ResultState::Lose,
     {160, 72, 0},
     {"160", "72"},
     3,
     Vorlen::Core::PopupBattleResult::MoreDamageTip},
};

// The resources in the save store.
Paid Stored(const Vorlen::Core::PlayerDataAsset& data) {
  return {data.GetResourceValue(GameResourceType::Exp), data.GetResourceValue(GameResourceType::Gold),
          data.GetResourceValue(GameResourceType::Soul)};
}

class BattleResultTest : public runscreens::RunScreenTest, public ::testing::WithParamInterface<Outcome> {
 protected:
  Paid Stored() const { return ::Stored(*playerData); }
  bool ClearStored() const { return platform::KeyValueStore::Current().GetInt("Clear.1", 0) > 0; }

  // The battle as it ends: the timer stopped where it ran to, the outcome set, the popup asked for.
  void EndBattle(const Outcome& outcome) {
    timer->ResetTimer();
    timer->StartTimer();
    runtime.Step(outcome.TimerFrames < 0 ? 46 * FramesPerSecond : outcome.TimerFrames);
    timer->StopTimer();
    runtime.Step();
    manager->SetIsWin(outcome.IsWin);
    openPopup->RaiseEvent(PopupType::BattleResult);
    runtime.Step();
  }

  // The panel shown, by name.
  std::vector<std::string> ShownPanels() const {
    std::vector<std::string> shown;
    for (const char* name : {"FloorClear", "StageClear", "Lose"})
      if (result->GetNode().Find(name)->ActiveSelf()) shown.emplace_back(name);
    return shown;
  }
  // The amounts of the reward entries on a panel, in order.
  std::vector<std::string> ShownEntries(const char* panel) const {
    std::vector<std::string> values;
    platform::Node* row = result->GetNode().Find(std::string(panel) + "/Rewards");
    for (size_t i = 0; i < row->ChildCount(); ++i) {
      platform::Node* entry = row->GetChild(i);
      if (!entry->IsDestroyPending()) values.push_back(entry->Find("Value")->GetComponent<platform::Text>()->GetText());
    }
    return values;
  }
  std::vector<std::string> ShownMonsters() const {
    std::vector<std::string> names;
    for (const auto& icon : result->_monsterIcon)
      if (icon->GetNode().ActiveSelf()) names.push_back(icon->Enemy()->Id());
    return names;
  }

  void ExpectShown(const Outcome& c) {
    const char* panel = c.State == ResultState::FloorClear   ? "FloorClear"
                        : c.State == ResultState::StageClear ? "StageClear"
                                                             : "Lose";
    EXPECT_EQ(ShownPanels(), std::vector<std::string>{panel});
    EXPECT_EQ(result->ShownState(), c.State);
    if (c.State != ResultState::FloorClear) {
      EXPECT_EQ(ShownEntries(panel), c.Entries);
      EXPECT_EQ(result->GetNode().Find(std::string(panel) + "/StageName")->GetComponent<platform::Text>()->GetText(),
                "Stage 1");
    }
    if (c.State == ResultState::Lose) {
      const auto& monsters = manager->StageData()->FloorInfo.At(c.Floor)->Monsters;
      ASSERT_EQ(ShownMonsters().size(), static_cast<size_t>(c.Monsters));
      for (size_t i = 0; i < monsters.size(); ++i) EXPECT_EQ(ShownMonsters()[i], monsters[i]->Id());
      EXPECT_EQ(result->_gameOverTipText->Text()->GetText(), table->GetText(c.Tip));
    }
  }
};

TEST_P(BattleResultTest, ShowsPaysAndLeadsOnOncePerResult) {
  const Outcome& c = GetParam();
  if (c.ClearedBefore) platform::KeyValueStore::Current().SetInt("Clear.1", 1);
  Build();
  GoToFloor(c.Floor);
  ASSERT_EQ(manager->StageData()->StageKey, 1);
  EndBattle(c);
  ASSERT_TRUE(result->IsActivated());

  EXPECT_EQ(Stored(), c.Rewards);
  EXPECT_EQ(ClearStored(), c.ClearedBefore || c.State == ResultState::StageClear);
  EXPECT_EQ(clearEvents, c.IsWin ? 1 : 0);
  EXPECT_EQ(loseEvents, c.IsWin ? 0 : 1);
  ExpectShown(c);

  // Shown a second time (closed and opened again): the same result, nothing more paid or raised.
  closePopup->RaiseEvent();
  runtime.Step();
  ASSERT_FALSE(result->IsActivated());
  openPopup->RaiseEvent(PopupType::BattleResult);
  runtime.Step();
  ASSERT_TRUE(result->IsActivated());
  EXPECT_EQ(Stored(), c.Rewards);
  EXPECT_EQ(clearEvents, c.IsWin ? 1 : 0);
  EXPECT_EQ(loseEvents, c.IsWin ? 0 : 1);
  ExpectShown(c);

  // Where the controls lead: on to the next floor, or out of the run.
  if (c.State == ResultState::FloorClear) {
    ASSERT_TRUE(player.Tap("Canvas/PopupBattleResult/FloorClear/Continue"));
    EXPECT_FALSE(result->IsActivated());
    EXPECT_FALSE(popupOpen->Value());
    EXPECT_EQ(modeChanges, 1);
    EXPECT_EQ(leaves, 0);
  } else {
    const std::string panel = c.State == ResultState::StageClear ? "StageClear" : "Lose";
    ASSERT_TRUE(player.Tap("Canvas/PopupBattleResult/" + panel + "/Lobby"));
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(modeChanges, 0);
  }
  EXPECT_EQ(Stored(), c.Rewards);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BattleResultTest, ::testing::ValuesIn(Outcomes),
                         [](const ::testing::TestParamInfo<Outcome>& info) { return std::string(info.param.Name); });

using BattleResultFlowTest = runscreens::RunScreenTest;

TEST_F(BattleResultFlowTest, EachWonFloorIsAResultOfItsOwnAndAMonsterIconShowsItsBackpack) {
  Build();
  // Two floors won in a row: each opening for a new floor is a result of its own.
  for (int floor : {1, 2}) {
    GoToFloor(floor);
    manager->SetIsWin(true);
    openPopup->RaiseEvent(PopupType::BattleResult);
    runtime.Step();
    ASSERT_TRUE(result->IsActivated());
    EXPECT_EQ(clearEvents, floor);
    closePopup->RaiseEvent();
    runtime.Step();
  }

  // A loss on floor 3: tapping the second monster's icon opens its backpack over the popup,
  // which closes at once on a tap, having no monster on the field to jump back to.
  GoToFloor(3);
  manager->SetIsWin(false);
  openPopup->RaiseEvent(PopupType::BattleResult);
  runtime.Step();
  ASSERT_TRUE(player.Tap("Canvas/PopupBattleResult/Lose/Monsters/Monster1"));
  ASSERT_TRUE(overlay->IsDisplay());
  const auto* monster = manager->StageData()->FloorInfo.At(3)->Monsters[1];
  ASSERT_NE(overlay->ShownBackpack(), nullptr);
  const size_t items = monster->Backpack->CreateBackpack()->EquipItems().size();
  ASSERT_GT(items, 0u);
  ASSERT_TRUE(
      player.WaitUntil("the monster's items on the board", [&] { return overlay->_backpackAgent->Initialized(); }));
  EXPECT_EQ(overlay->_backpackAgent->ItemViews().size(), items);
  EXPECT_EQ(platform::Time::TimeScale(), 0.f);
  EXPECT_EQ(loseEvents, 1);
  ASSERT_TRUE(player.Tap("Canvas/EnemyBackpackView/View/Dimmer"));
  EXPECT_FALSE(overlay->IsDisplay());
  EXPECT_EQ(platform::Time::TimeScale(), 1.f);
  EXPECT_TRUE(result->IsActivated());
  EXPECT_EQ(Stored(*playerData), (Paid{60, 28, 0}));
}

}  // namespace

namespace {

TEST_F(BattleResultFlowTest, TheClearIsStoredBeforeAnyRewardIsPaid) {
  // A kill between the writes must never leave rewards paid for a stage the save still counts
  // as not cleared (a replay would pay them again): every payment finds the clear stored.
  std::vector<bool> clearAtPayment;
  std::function<void()> onPayment = [&] {
    clearAtPayment.push_back(platform::KeyValueStore::Current().GetInt("Clear.1", 0) > 0);
  };
  playerData->ChangeResourceValueCallback.Add(runscreens::Listener<>::Of(onPayment));
  Build();
  GoToFloor(6);
  manager->SetIsWin(true);
  openPopup->RaiseEvent(PopupType::BattleResult);
  runtime.Step();
  playerData->ChangeResourceValueCallback.Remove(runscreens::Listener<>::Of(onPayment));
  // One write per resource: Exp, Gold and Soul.
  EXPECT_EQ(clearAtPayment, (std::vector<bool>{true, true, true}));
}

}  // namespace
