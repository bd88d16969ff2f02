// Stages and floors: the weighted grade rolls, the rewards of a run with the first-clear rewards
// and the saved clear, the clear surviving a restart, and stage files that load or fail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Core/RunTestSupport.h"
#include "Core/Stage/StageDataAsset.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Random.h"

namespace {

using Vorlen::Core::StageDataAsset;
using Vorlen::Core::StageFloorData;
using Vorlen::Meta::GameResourceItem;
using Weights = StageFloorData::GradeWeights;

// Entry order is kept because it decides results: a roll walks the grades in this order, and a
// table whose weights are all zero answers with its last grade.
Weights Table(std::initializer_list<std::pair<VorlenItemGrade, int>> entries) {
  Weights weights;
  for (const auto& [grade, weight] : entries) weights.Add(grade, weight);
  return weights;
}

// The test predicts each answer by drawing the same random number itself. This holds only while
// the method makes a single draw over the sum of the weights, here 70 + 30 = 100. A second draw,
// or another range, would break the prediction.
TEST(StageFloorRoll, EachRollTakesTheFirstGradeWhoseRunningSumExceedsIt) {
  StageFloorData floor;
  floor.ShopItemGradeWeight = Table({{VorlenItemGrade::Common, 70}, {VorlenItemGrade::Rare, 30}});
  int commons = 0;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    platform::Random::InitState(seed);
    const int roll = platform::Random::Range(0, 100);
    // Seeding again rewinds the generator, so the method below draws the very number just stored
    // in roll.
    platform::Random::InitState(seed);
    const VorlenItemGrade got = floor.GetRandomShopItemGrade(true);
    // With weights 70 and 30 the running sums are 70 and 100. Roll 69 is below 70 and gives
    // Common; roll 70 isn't exceeded by the first sum, so it falls through to Rare.
    EXPECT_EQ(got, roll < 70 ? VorlenItemGrade::Common : VorlenItemGrade::Rare) << "roll " << roll;
    commons += got == VorlenItemGrade::Common;
  }
  // Both grades must turn up over the 400 seeds, otherwise the comparison above would have
  // exercised only one side of the boundary.
  EXPECT_GT(commons, 0);
  EXPECT_LT(commons, 400);
}

// Each case leaves at most one possible grade, so the expected answer doesn't depend on the number
// drawn. The same table is then given to RollableGrades, which has to agree with the roll.
TEST(StageFloorRoll, BagsAndEmptyTables) {
  struct Case {
    std::string Name;
    Weights Table;
    bool IsImportBag;
    VorlenItemGrade Expected;
  };
  // In the first case dropping the bag takes its 10 with it and leaves a total of 0, yet Common is
  // still answered. None comes back only when no entry is left, not when the weights merely sum to
  // zero.
  const Case cases[] = {
      {"bag left out, a zero weight left", Table({{VorlenItemGrade::Bag, 10}, {VorlenItemGrade::Common, 0}}), false,
       VorlenItemGrade::Common},
      {"every weight zero: the last grade", Table({{VorlenItemGrade::Rare, 0}, {VorlenItemGrade::Epic, 0}}), true,
       VorlenItemGrade::Epic},
      {"only a bag, bags allowed", Table({{VorlenItemGrade::Bag, 5}}), true, VorlenItemGrade::Bag},
      {"only a bag, no bags", Table({{VorlenItemGrade::Bag, 5}}), false, VorlenItemGrade::None},
      {"empty table", Weights{}, true, VorlenItemGrade::None},
  };
  for (const Case& c : cases) {
    StageFloorData floor;
    floor.RestEventItemGradeWeight = c.Table;
    // The seed only makes a failure repeatable; no expected value here rests on it.
    platform::Random::InitState(7);
    EXPECT_EQ(floor.GetRandomRestEventItemGrade(c.IsImportBag), c.Expected) << c.Name;
    // What a content check may expect the roll to answer.
    const std::vector<VorlenItemGrade> rollable = StageFloorData::RollableGrades(c.Table, c.IsImportBag);
    // None stands for "nothing to roll" and is not itself a rollable grade, so it pairs with an
    // empty list. For the all-zero table the list holds Epic alone: Rare can never be answered
    // there.
    if (c.Expected == VorlenItemGrade::None)
      EXPECT_TRUE(rollable.empty()) << c.Name;
    else
      EXPECT_EQ(rollable, std::vector<VorlenItemGrade>{c.Expected}) << c.Name;
  }
  StageFloorData noRest;
  EXPECT_FALSE(noRest.IsRestEvent());
}

// Builds a small chain of in-memory assets for the stage tests: a stage names floors, each floor
// names the slime, and the slime names an empty backpack. The ids in these JSON texts must match
// the ids they are added under, or loading a stage fails on a reference.
class StageDataTest : public runtest::MemoryAssetsTest {
 protected:
  StageDataTest() {
    Add<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/Empty",
        R"({"type": "BackpackDataAsset", "slots": ["........", "........", "........", "........", "........", "........"]})");
    Add<Vorlen::Core::MonsterDataAsset>("Monsters/Slime",
        R"({"type": "MonsterDataAsset", "category": "Normal", "visualType": "GoblinSword", "hp": 50, "role": "Attack",
            "backpack": "Backpacks/Empty"})");
    // Five identical floors paying 10 Gold each make a reward list easy to predict: n cleared
    // floors give n equal entries. The ids F1 to F5 are the ones FiveFloorStage refers to.
    for (int floor = 1; floor <= 5; ++floor)
      db.AddMemoryAsset("Floors/F" + std::to_string(floor),
                        R"({"type": "FloorDataAsset", "monsters": ["Monsters/Slime"], "rewards": [{"resource": "Gold", "value": 10}]})");
  }

  // The key becomes part of the save key, so 4 is stored under "Clear.4"; the tests using this
  // helper each pass a different one. Floor 1 also grants 5 coins on entry, which must not show up
  // among the rewards, and the 3 Soul are the stage's own first-clear reward.
  static std::string FiveFloorStage(int key) {
    return R"({"type": "StageDataAsset", "stageKey": )" + std::to_string(key) + R"(,
      "floorInfo": {"keys": [1, 2, 3, 4, 5], "values": ["Floors/F1", "Floors/F2", "Floors/F3", "Floors/F4", "Floors/F5"]},
      "stageFloorData": {"keys": [1, 2, 3, 4, 5], "values": [{"coinEarnOnEnter": 5}, {}, {}, {}, {}]},
      "rewards": [{"resource": "Soul", "value": 3}]})";
  }
};

// The order of calls matters, since GetRewards also saves the clear: the runs that end early have
// to be checked before the first call that reaches floor 5.
TEST_F(StageDataTest, TheFirstClearPaysTheStageRewardsOnceAndSavesTheClear) {
  auto* stage = Add<StageDataAsset>("Stages/Five", FiveFloorStage(4));
  EXPECT_EQ(stage->SaveKey(), "Clear.4");
  EXPECT_EQ(stage->FinalFloor(), 5);
  EXPECT_FALSE(stage->IsClear());

  EXPECT_TRUE(stage->GetRewards(0).empty());
  // Rewards are listed floor by floor and not merged: three floors give three entries of 10 Gold,
  // not one of 30.
  EXPECT_EQ(stage->GetRewards(3), std::vector<GameResourceItem>(3, {GameResourceType::Gold, 10}));
  EXPECT_FALSE(stage->IsClear()) << "a loss before the last floor saves nothing";

  // Taken as a copy, because GetRewards hands out a reference to a list that the next call
  // refills.
  std::vector<GameResourceItem> first = stage->GetRewards(5);
  // Floor rewards come first and the stage's own reward last; the vector comparison checks that
  // order as well.
  std::vector<GameResourceItem> expected(5, {GameResourceType::Gold, 10});
  expected.push_back({GameResourceType::Soul, 3});
  EXPECT_EQ(first, expected);
  EXPECT_TRUE(stage->IsClear());
  // Reads the store directly, to prove that the clear was written there and isn't just remembered
  // by the stage object.
  EXPECT_EQ(platform::KeyValueStore::Current().GetInt("Clear.4"), 1);

  // The same call as before now gives five entries instead of six, as the saved clear holds back
  // the Soul.
  EXPECT_EQ(stage->GetRewards(5), std::vector<GameResourceItem>(5, {GameResourceType::Gold, 10}));
  EXPECT_EQ(&stage->GetRewards(1), &stage->GetRewards(2)) << "one list, reused by every call";
  EXPECT_EQ(stage->GetRewards(9).size(), 5u) << "floors the stage doesn't have add nothing";
}

// Writes the flag behind the stage's back, using one stage object throughout. A stored 0 must
// count as not cleared, so checking merely that the key exists would not be enough.
TEST_F(StageDataTest, TheClearFlagIsAStoredIntAboveZero) {
  auto* stage = Add<StageDataAsset>("Stages/Five", FiveFloorStage(2));
  platform::KeyValueStore::Current().SetInt("Clear.2", 0);
  EXPECT_FALSE(stage->IsClear());
  platform::KeyValueStore::Current().SetInt("Clear.2", 1);
  EXPECT_TRUE(stage->IsClear()) << "read again on every call, never cached";
}

TEST_F(StageDataTest, AClearSurvivesARestart) {
  // The process id keeps test runs going on at the same time out of each other's folder. Removing
  // the folder first clears anything an earlier run with the same id left there, which could
  // already hold a clear.
  const auto folder = std::filesystem::temp_directory_path() / ("vorlen-stage-clear-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  // Has to come before GetRewards, so that the clear goes into the file and not into the store
  // used until now.
  platform::KeyValueStore::OpenAt(folder / "save.db");
  {
    auto* stage = Add<StageDataAsset>("Stages/Five", FiveFloorStage(1));
    // Called only for its side effect, saving the clear; the returned list is not needed. The
    // block ends here so that the stage pointer can't be used after the assets are cleared below.
    stage->GetRewards(5);
  }
  // A new process: the store opens the same file, the assets load afresh.
  platform::KeyValueStore::OpenAt(folder / "save.db");
  // Stops the test unless the store is backed by a file; a store held in memory would prove
  // nothing about a restart.
  ASSERT_TRUE(platform::KeyValueStore::Current().IsPersistent());
  // Drops the loaded assets, so the stage below is built again from its JSON and can know of the
  // clear only through the store.
  db.Clear();
  auto* again = db.Load<StageDataAsset>("Stages/Five");
  EXPECT_TRUE(again->IsClear());
  EXPECT_EQ(again->GetRewards(5).size(), 5u) << "no second first-clear reward";
  // Switches away from the file before its folder is deleted, and leaves later tests with a store
  // that writes nothing to disk.
  platform::KeyValueStore::UseInMemory();
  std::filesystem::remove_all(folder);
}

// Each case breaks one rule in an otherwise valid stage and checks that the error names the asset,
// the place in the JSON and the rule.
TEST_F(StageDataTest, BrokenStageFilesNameTheFieldAndTheFix) {
  struct Case {
    std::string Name;
    std::string Json;
    std::string Pointer;
    std::string Words;
  };
  // Valid halves shared by the cases, so that the broken part is the only thing the loader can
  // object to.
  const std::string floors2 = R"("floorInfo": {"keys": [1, 2], "values": ["Floors/F1", "Floors/F2"]})";
  const std::string economy2 = R"("stageFloorData": {"keys": [1, 2], "values": [{}, {}]})";
  // Pointers count array places from 0 while floors count from 1, so keys [1, 3] fail at keys/1
  // with "expected floor 2". For the weights, 2000000000 twice makes 4000000000, above the int
  // limit of 2147483647, and the error points at the second weight because that is where the sum
  // goes over.
  const Case cases[] = {
      {"floors out of order",
       R"({"type": "StageDataAsset", "stageKey": 1, "floorInfo": {"keys": [2, 1], "values": ["Floors/F1", "Floors/F2"]}, )" + economy2 + "}",
       "/floorInfo/keys/0", "expected floor 1"},
      {"a floor missing", R"({"type": "StageDataAsset", "stageKey": 1, "floorInfo": {"keys": [1, 3], "values": ["Floors/F1", "Floors/F2"]}, )" + economy2 + "}",
       "/floorInfo/keys/1", "expected floor 2"},
      {"economy for other floors",
       R"({"type": "StageDataAsset", "stageKey": 1, )" + floors2 + R"(, "stageFloorData": {"keys": [1], "values": [{}]}})",
       "/stageFloorData", "same floors"},
      {"a negative weight",
       R"({"type": "StageDataAsset", "stageKey": 1, )" + floors2 +
           R"(, "stageFloorData": {"keys": [1, 2], "values": [{}, {"shopItemGradeWeight": {"keys": ["Common"], "values": [-1]}}]}})",
       "/stageFloorData/values/1/shopItemGradeWeight/values/0", "0 or more"},
      {"weights adding up past an int",
       R"({"type": "StageDataAsset", "stageKey": 1, )" + floors2 +
           R"(, "stageFloorData": {"keys": [1, 2], "values": [{}, {"shopItemGradeWeight": {"keys": ["Common", "Rare"], "values": [2000000000, 2000000000]}}]}})",
       "/stageFloorData/values/1/shopItemGradeWeight/values/1", "add up to at most 2147483647"},
      {"the grade None",
       R"({"type": "StageDataAsset", "stageKey": 1, )" + floors2 +
           R"(, "stageFloorData": {"keys": [1, 2], "values": [{"restEventItemGradeWeight": {"keys": ["None"], "values": [3]}}, {}]}})",
       "/stageFloorData/values/0/restEventItemGradeWeight/keys/0", "None"},
      {"negative entry coins",
       R"({"type": "StageDataAsset", "stageKey": 1, )" + floors2 + R"(, "stageFloorData": {"keys": [1, 2], "values": [{"coinEarnOnEnter": -3}, {}]}})",
       "/stageFloorData/values/0/coinEarnOnEnter", "0 or more"},
      {"a negative stage key", R"({"type": "StageDataAsset", "stageKey": -1, )" + floors2 + ", " + economy2 + "}", "/stageKey", "0 or more"},
      {"a negative reward",
       R"({"type": "StageDataAsset", "stageKey": 1, )" + floors2 + ", " + economy2 + R"(, "rewards": [{"resource": "Gold", "value": -5}]})",
       "/rewards/0/value", "0 or more"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh id per case keeps one broken file from standing in for another, and lets the check
    // below tell whose error it is reading.
    const std::string id = "Stages/Broken" + std::to_string(++n);
    db.AddMemoryAsset(id, c.Json);
    auto error = runtest::LoadError(db, id);
    // Must be an ASSERT, as the error is dereferenced on the next line.
    ASSERT_TRUE(error.has_value()) << c.Name;
    const std::string what = error->what();
    EXPECT_NE(what.find(id), std::string::npos) << c.Name << ": " << what;
    EXPECT_NE(what.find(c.Pointer), std::string::npos) << c.Name << ": " << what;
    EXPECT_NE(what.find(c.Words), std::string::npos) << c.Name << ": " << what;
  }
  // A floor is held to a rule of its own, at least one monster, and is loaded directly here
  // without a stage around it.
  db.AddMemoryAsset("Floors/Empty", R"({"type": "FloorDataAsset", "monsters": []})");
  auto empty = runtest::LoadError(db, "Floors/Empty");
  ASSERT_TRUE(empty.has_value());
  EXPECT_NE(std::string(empty->what()).find("/monsters"), std::string::npos) << empty->what();
}

}  // namespace
