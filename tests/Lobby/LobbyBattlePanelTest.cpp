// The battle panel's entry sequence through the real queue, collect flights and carousel: gains
// counted up to the real balances without ever passing them, the clear sequence before the
// new-available popup, the level-up popup only once every flight has landed and no popup is
// open, stored display values that no play could leave mended with a warning, and the lobby
// left mid-sequence.
#include <gtest/gtest.h>

#include "Lobby/LobbyFixture.h"
#include "platform/util/Log.h"

using namespace lobbytest;

namespace {

class BattlePanelTest : public LobbyScene {
 protected:
  // Shown values checked after every frame: a display value never passes its real value.
  void WatchDisplays() {
    runtime.AddHook(platform::FramePhase::Tweens, [this] {
      const int real[] = {player->Exp(), player->Gold(), player->Soul()};
      for (int i = 0; i < 3; ++i)
        if (displays[static_cast<size_t>(i)]->Value() > real[i]) overshoots++;
    });
  }

  // Steps until the sequence has ended, closing each popup a few frames after it opened.
  void RunEntry(int maxFrames = 2000) {
    loaded.SetValue(true);
    size_t answered = 0;
    for (int frame = 0; frame < maxFrames; ++frame) {
      if (answered < popups.size()) {
        popupOpen.SetValue(true);
        runtime.Step(10);
        popupOpen.SetValue(false);
        ++answered;
      }
      runtime.Step();
      if (!journal.empty() && journal.back() == "unblock") return;
    }
    FAIL() << "the entry sequence never ended";
  }

  void ExpectShownReal() {
    EXPECT_EQ(displays[0]->Value(), player->Exp());
    EXPECT_EQ(displays[1]->Value(), player->Gold());
    EXPECT_EQ(displays[2]->Value(), player->Soul());
  }

  int overshoots = 0;
};

TEST_F(BattlePanelTest, GainsFlyInTheClearPlaysAndTheLevelUpWaitsForEveryFlightAndPopup) {
  Store("Exp", 150);  // level 2, shown 0 at level 1
  Store("Gold", 40);
  Store("Soul", 7);
  Clear(0);
  std::vector<int> paidGold;
  auto onGold = [&](const int& v) { paidGold.push_back(v); };
  collectGold.AddListener(Tesk::Tools::Listener<int>::Of(onGold));
  WatchDisplays();

  RunEntry();
  collectGold.RemoveListener(Tesk::Tools::Listener<int>::Of(onGold));

  EXPECT_EQ(journal, (std::vector<std::string>{"block", "new available", "level up", "unblock"}));
  EXPECT_EQ(clearMarks, 1);
  EXPECT_GT(paidGold.size(), 1u) << "gold arrives in steps, not at once";
  EXPECT_EQ(overshoots, 0);
  ExpectShownReal();
  EXPECT_EQ(displayClear->Value(), 0);
  EXPECT_FALSE(panel->IsEventProgress());
  EXPECT_FALSE(panel->IsLevelUp());
  // After the clear the carousel has moved on to the next stage, where the play control shows.
  runtime.Step(40);
  EXPECT_EQ(carousel->SelectStageIndex(), 1);
  EXPECT_TRUE(playButton->ActiveSelf());
  EXPECT_EQ(selectedStage.Value(), stages[1].get());
}

TEST_F(BattlePanelTest, TheNewAvailablePopupComesAfterTheClearMarkAndBeforeTheStoredClearLevel) {
  Clear(0);
  std::vector<std::string> order;
  carousel->Page(0)->_clearMarkEvent.Bind(
      [&] { order.push_back("mark at page " + std::to_string(carousel->SelectStageIndex())); });
  auto onPopup = [&](const PopupType&) { order.push_back("popup, shown clear " + std::to_string(displayClear->Value())); };
  popupChannel.AddListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
  RunEntry();
  popupChannel.RemoveListener(Tesk::Tools::Listener<PopupType>::Of(onPopup));
  EXPECT_EQ(order, (std::vector<std::string>{"mark at page 0", "popup, shown clear -1"}));
  EXPECT_EQ(displayClear->Value(), 0);
}

struct EntryCase {
  const char* Name;
  int Exp, Gold, Soul;  // real balances; every display value starts at 0
  std::vector<std::string> Journal;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.Name; }

class BattlePanelEntries : public BattlePanelTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(BattlePanelEntries, PopupsFollowWhatChanged) {
  const EntryCase& c = GetParam();
  Store("Exp", c.Exp);
  Store("Gold", c.Gold);
  Store("Soul", c.Soul);
  WatchDisplays();
  RunEntry();
  EXPECT_EQ(journal, c.Journal);
  EXPECT_EQ(overshoots, 0);
  ExpectShownReal();
}

INSTANTIATE_TEST_SUITE_P(
    Gains, BattlePanelEntries,
    ::testing::Values(EntryCase{"NothingChanged", 0, 0, 0, {"block", "unblock"}},
                      EntryCase{"GoldAndSoulOnly", 0, 25, 3, {"block", "unblock"}},
                      EntryCase{"ExperienceWithinTheLevel", 99, 0, 0, {"block", "unblock"}},
                      EntryCase{"ExperienceReachingALevel", 100, 0, 0, {"block", "level up", "unblock"}},
                      EntryCase{"ExperienceSkippingLevels", 5000, 1, 1, {"block", "level up", "unblock"}}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.Name); });

TEST_F(BattlePanelTest, NothingChangedBlocksTouchForTheEntryWaitAndAFewFrames) {
  loaded.SetValue(true);
  int64_t blocked = -1, unblocked = -1;
  auto onBlock = [&](const bool& b) { (b ? blocked : unblocked) = platform::Time::FrameCount(); };
  touchBlock.AddListener(Tesk::Tools::Listener<bool>::Of(onBlock));
  runtime.Step(60);
  touchBlock.RemoveListener(Tesk::Tools::Listener<bool>::Of(onBlock));
  ASSERT_GE(blocked, 0);
  ASSERT_GT(unblocked, blocked);
  EXPECT_GE(unblocked - blocked, EntryFrames);
  EXPECT_LE(unblocked - blocked, EntryFrames + 4);
  EXPECT_TRUE(popups.empty());
  for (auto* flight : flights) EXPECT_FALSE(flight->IsCollecting());
}

TEST_F(BattlePanelTest, TheLevelUpPopupWaitsWhileAnotherPopupIsOpen) {
  Store("Exp", 300);
  loaded.SetValue(true);
  popupOpen.SetValue(true);  // something else opened a popup
  runtime.Step(200);
  EXPECT_TRUE(popups.empty());
  EXPECT_TRUE(panel->IsEventProgress());
  popupOpen.SetValue(false);
  runtime.Step(2);
  EXPECT_EQ(popups, std::vector<PopupType>{PopupType::LevelUp});
}

// Stored display values that no play could have left: each is mended with a warning and the
// entry ends with the real values shown, without flights that would run backwards.
struct CorruptCase {
  const char* Name;
  std::function<void()> Corrupt;
  std::string Warned;  // part of the warning line
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.Name; }

class BattlePanelCorruptValues : public BattlePanelTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(BattlePanelCorruptValues, AreMendedWithAWarningAndTheEntryEnds) {
  const CorruptCase& c = GetParam();
  Store("Exp", 120);
  Store("Gold", 50);
  Store("Soul", 5);
  Clear(0);
  Store("DisplayClearStageLevel", 0);
  Store("DisplayExp", 120);
  Store("DisplayGold", 50);
  Store("DisplaySoul", 5);
  c.Corrupt();
  platform::LogCapture log;
  RunEntry();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.Warned)) << c.Name;
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  ExpectShownReal();
  EXPECT_EQ(displayClear->Value(), 0);
  EXPECT_EQ(Stored("DisplayGold"), 50) << "the mended value is stored as an int";
}

INSTANTIATE_TEST_SUITE_P(
    Stored, BattlePanelCorruptValues,
    ::testing::Values(
        CorruptCase{"GoldAboveItsBalance", [] { Store("DisplayGold", 9000); }, "DisplayGold"},
        CorruptCase{"NegativeSoul", [] { Store("DisplaySoul", -40); }, "DisplaySoul"},
        CorruptCase{"TextUnderTheGoldKey",
                    [] { platform::KeyValueStore::Current().SetString("DisplayGold", "{broken"); }, "another kind"},
        CorruptCase{"ClearLevelBeyondEveryStage", [] { Store("DisplayClearStageLevel", 57); },
                    "DisplayClearStageLevel"},
        CorruptCase{"ClearLevelBelowNone", [] { Store("DisplayClearStageLevel", -9); },
                    "DisplayClearStageLevel"}),
    [](const ::testing::TestParamInfo<CorruptCase>& info) { return std::string(info.param.Name); });

TEST_F(BattlePanelTest, AFlightWhoseCollectItemIsGoneCountsAsLanded) {
  Store("Gold", 500);
  loaded.SetValue(true);
  runtime.Step(EntryFrames + 3);
  ASSERT_TRUE(flights[1]->IsCollecting());
  platform::Destroy(&flights[1]->GetNode());
  runtime.Step(10);
  EXPECT_FALSE(panel->IsEventProgress());
  EXPECT_EQ(displays[1]->Value(), 500);
}

TEST_F(BattlePanelTest, SpendingInTheLobbyShowsTheRealValuesAtOnce) {
  Store("Gold", 80);
  RunEntry();
  ASSERT_TRUE(player->UseResource({GameResourceType::Gold, 30}));
  EXPECT_EQ(displays[1]->Value(), 50);
}

TEST_F(BattlePanelTest, LeavingTheLobbyMidSequenceLiftsTheBlockAndShowsTheRealValues) {
  Store("Gold", 300);
  Store("Exp", 400);
  loaded.SetValue(true);
  runtime.Step(EntryFrames + 5);
  ASSERT_TRUE(panel->IsEventProgress());
  platform::Destroy(panel->GetNode().Root());
  runtime.Step(30);
  EXPECT_EQ(journal.back(), "unblock");
  EXPECT_EQ(Stored("DisplayGold"), 300);
  EXPECT_EQ(Stored("DisplayExp"), 400);
  EXPECT_TRUE(popups.empty());
}

struct PlayCase {
  const char* Name;
  int Cleared;  // stages cleared, from the first
  int Page;
  bool Shown;
  bool Sent;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.Name; }

class BattlePanelPlayControl : public BattlePanelTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(BattlePanelPlayControl, ShowsOnTheActiveStageAndSendsWhetherThePageIsTheFirst) {
  const PlayCase& c = GetParam();
  for (int i = 0; i < c.Cleared; ++i) Clear(i);
  runtime.Step();  // the panel starts and follows the carousel's selection
  carousel->SelectStage(c.Page, 0);
  EXPECT_EQ(playButton->ActiveSelf(), c.Shown);
  panel->OnClickPlayButton();
  EXPECT_EQ(plays, std::vector<bool>{c.Sent});
}

INSTANTIATE_TEST_SUITE_P(
    Pages, BattlePanelPlayControl,
    ::testing::Values(PlayCase{"FirstStageActive", 0, 0, true, false}, PlayCase{"AheadOfTheActiveStage", 0, 1, false, true},
                      PlayCase{"SecondStageActive", 1, 1, true, true}, PlayCase{"BehindTheActiveStage", 1, 0, false, false},
                      PlayCase{"AllClearedTheLastIsActive", 2, 1, true, true}),
    [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.Name); });

}  // namespace
