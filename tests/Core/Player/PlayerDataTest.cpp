// The player's resources and levels: level from experience at the table's boundaries, tables too
// short to have levels or with steps of zero, rewards, and spends that can't be paid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Core/Player/PlayerDataAsset.h"
#include "Core/RunTestSupport.h"
#include "StateChannels/Listener.h"

namespace {

using Vorlen::Core::PlayerDataAsset;
using Vorlen::Meta::GameResourceItem;

// Each test builds its own player through Player() and then checks its answers against the level
// table it passed in or against the key-value store behind the channels.
class PlayerDataTest : public runtest::MemoryAssetsTest {
 protected:
  // `resources` and `variables` are the insides of two JSON arrays paired by position, so both
  // need the same number of entries. Passing just "Gold" and "Channels/Gold" still creates the Exp
  // and Soul channels, but leaves the player without a link to them.
  PlayerDataAsset* Player(const std::string& expTable, const std::string& resources = R"("Exp", "Gold", "Soul")",
                          const std::string& variables = R"("Channels/Exp", "Channels/Gold", "Channels/Soul")") {
    // The store key is "Test." plus the resource name, such as Test.Gold, which lets a test read
    // or write the saved number without going through the player.
    for (const char* name : {"Exp", "Gold", "Soul"})
      db.AddMemoryAsset(std::string("Channels/") + name,
                        std::string(R"({"type": "StoredVariableInt", "key": "Test.)") + name + R"(", "value": 0})");
    // The counter gives each player its own asset path (Data/Player1, Data/Player2), so one test
    // can load a player per table.
    return Add<PlayerDataAsset>("Data/Player" + std::to_string(++_count), R"({"type": "PlayerDataAsset",
        "resourceValue": {"keys": [)" + resources + R"(], "values": [)" + variables + R"(]},
        "expTable": )" + expTable + "}");
  }

  // Listeners are bound to the counter's address, so it has to stay in place for as long as the
  // callback list may be raised.
  struct Counter {
    int Calls = 0;
    void Hit() { ++Calls; }
  };

 private:
  int _count = 0;
};

TEST_F(PlayerDataTest, LevelFollowsTheTableAtItsBoundaries) {
  PlayerDataAsset* player = Player("[0, 0, 100, 200, 300]");
  struct Case {
    int Exp, Level;
  };
  // Entry n of the table is the step from level n-1 to n, so the thresholds are sums: level 2 at
  // 100, level 3 at 100 + 200 = 300, level 4 at 300 + 300 = 600. Experience beyond the last step
  // stays at level 4, and a negative amount counts as level 1.
  const Case cases[] = {{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {599, 3}, {600, 4}, {100000, 4}, {-5, 1}};
  for (const Case& c : cases) EXPECT_EQ(player->ExpToLevel(c.Exp), c.Level) << c.Exp << " experience";

  // The reverse direction clamps at both ends: level 5 is past the table and gives level 4's 600,
  // and levels of 0 or below give 0.
  const int starts[] = {0, 0, 100, 300, 600, 600};
  for (int level = 0; level <= 5; ++level) EXPECT_EQ(player->LevelToExp(level), starts[level]) << "level " << level;
  EXPECT_EQ(player->LevelToExp(-3), 0);
  EXPECT_EQ(player->MaxLevel(), 4);

  struct Stored {
    int Exp, Level, Next;
    bool IsMax;
  };
  // NextLevel is simply the level plus one, even at the top: 5 where the highest level is 4.
  // Callers need IsMaxLevel to tell the two apart.
  const Stored stored[] = {{0, 1, 2, false}, {300, 3, 4, false}, {600, 4, 5, true}};
  for (const Stored& s : stored) {
    SCOPED_TRACE(s.Exp);
    // Written straight to the store, so the getters pass only if they read the saved value.
    platform::KeyValueStore::Current().SetInt("Test.Exp", s.Exp);
    EXPECT_EQ(player->Exp(), s.Exp);
    EXPECT_EQ(player->Level(), s.Level);
    EXPECT_EQ(player->NextLevel(), s.Next);
    EXPECT_EQ(player->IsMaxLevel(), s.IsMax);
  }
}

TEST_F(PlayerDataTest, ShortTablesAndZeroStepsGiveLevelsAndAProgressWithoutDividingByZero) {
  struct Case {
    const char* Table;
    int Exp;
    int Level;
    int MaxLevel;
    bool IsMax;
    float Ratio;
  };
  // The highest level is the table's size minus one, hence -1 for an empty table. The ratio is the
  // share of the current step already earned: at 200 in the fifth-entry table, level 3 began at
  // 100 and the next step is 200, so (200 - 100) / 200 = 0.5. At the highest level it is 1.
  const Case cases[] = {
      {"[]", 50, 0, -1, true, 1},
      {"[0]", 50, 1, 0, true, 1},
      {"[0, 0]", 50, 1, 1, true, 1},
      {"[0, 0, 100]", 50, 1, 2, false, 0.5f},
      {"[0, 0, 100]", 100, 2, 2, true, 1},
      // A step of zero is passed at once: 100 experience reaches level 3 of this table.
      {"[0, 0, 100, 0, 200]", 100, 3, 4, false, 0},
      {"[0, 0, 100, 0, 200]", 200, 3, 4, false, 0.5f},
      {"[0, 0, 0, 0]", 0, 3, 3, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Table) + " at " + std::to_string(c.Exp));
    PlayerDataAsset* player = Player(c.Table);
    EXPECT_EQ(player->ExpToLevel(c.Exp), c.Level);
    EXPECT_EQ(player->MaxLevel(), c.MaxLevel);
    PlayerDataAsset::LevelProgress progress = player->GetLevelProgress(c.Exp);
    EXPECT_EQ(progress.Level, c.Level);
    EXPECT_EQ(progress.IsMaxLevel, c.IsMax);
    EXPECT_TRUE(std::isfinite(progress.Ratio));
    EXPECT_FLOAT_EQ(progress.Ratio, c.Ratio);
  }
}

TEST_F(PlayerDataTest, RewardsAddPerEntryAndSpendsThatCantBePaidChangeNothing) {
  PlayerDataAsset* player = Player("[0, 0, 100]");
  Counter changes, spends;
  player->ChangeResourceValueCallback.Add(Tesk::Tools::Listener<>::Of<&Counter::Hit>(&changes));
  player->UseResourceValueCallback.Add(Tesk::Tools::Listener<>::Of<&Counter::Hit>(&spends));

  // The change callback runs once per entry, not per resource: two Gold entries and one Soul entry
  // make three calls.
  player->ReceiveReward({{GameResourceType::Gold, 10}, {GameResourceType::Gold, 5}, {GameResourceType::Soul, 2}});
  EXPECT_EQ(player->Gold(), 15);
  EXPECT_EQ(player->Soul(), 2);
  EXPECT_EQ(changes.Calls, 3);
  // Every write reached the store at once.
  EXPECT_EQ(platform::KeyValueStore::Current().GetInt("Test.Gold"), 15);

  EXPECT_FALSE(player->UseResource({GameResourceType::Gold, 16}));
  EXPECT_EQ(player->Gold(), 15);
  EXPECT_EQ(changes.Calls, 3);
  EXPECT_EQ(spends.Calls, 0);

  // Spending the exact balance is allowed, and a paid spend raises both callbacks, the change and
  // the use.
  EXPECT_TRUE(player->UseResource({GameResourceType::Gold, 15}));
  EXPECT_EQ(player->Gold(), 0);
  EXPECT_EQ(changes.Calls, 4);
  EXPECT_EQ(spends.Calls, 1);
}

TEST_F(PlayerDataTest, ResourceWithoutAVariableReadsZeroIgnoresWritesAndOnlyLetsNothingBeSpent) {
  PlayerDataAsset* player = Player("[0, 0, 100]", R"("Gold")", R"("Channels/Gold")");
  Counter changes, spends;
  player->ChangeResourceValueCallback.Add(Tesk::Tools::Listener<>::Of<&Counter::Hit>(&changes));
  player->UseResourceValueCallback.Add(Tesk::Tools::Listener<>::Of<&Counter::Hit>(&spends));

  player->ReceiveReward({{GameResourceType::Soul, 7}});
  EXPECT_EQ(player->Soul(), 0);
  EXPECT_EQ(changes.Calls, 0);
  EXPECT_FALSE(player->UseResource({GameResourceType::Soul, 1}));
  // Zero is covered by a balance of zero, so this counts as a spend and raises the use callback
  // although no value changed.
  EXPECT_TRUE(player->UseResource({GameResourceType::Soul, 0}));
  EXPECT_EQ(changes.Calls, 0);
  EXPECT_EQ(spends.Calls, 1);
}

}  // namespace
