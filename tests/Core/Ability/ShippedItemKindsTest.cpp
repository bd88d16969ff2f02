// The items the game ships, loaded from their files and put to work on the field: chain items
// that boost what lies under their chain cells, weapons that splash, drain and pay mana, and the
// berserker rune's trade over a won battle.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Core/Ability/KindsTestSupport.h"
#include "Core/RunTestSupport.h"

namespace {

using namespace kindstest;

class ShippedItemKindsTest : public KindsTest {
 protected:
  ShippedItemKindsTest() : db(runtest::ShippedAssetsRoot()) {
    runtest::RegisterAll();
    platform::KeyValueStore::UseInMemory();
  }

  const VorlenItemDataAsset& Load(const std::string& name) { return *db.Load<VorlenItemDataAsset>("Items/" + name); }

  // The player with the given items placed one per cell, each looking at the cells it names.
  struct Layout {
    const char* Name;
    int Cell;
    std::vector<int> ChainCells;
  };
  Fighter Player(const std::vector<Layout>& layout, int hp = 2000, int mana = 0) {
    auto backpack = OpenBackpack();
    for (const Layout& item : layout) Place(*backpack, Load(item.Name), item.Cell, item.ChainCells);
    return Spawn(MakeUnit(hp, UnitRole::Attack, 0, mana, backpack));
  }

  static BattleItemEvent& RunnerOf(const Fighter& f, const std::string& definitionId) {
    for (const auto& runner : f.Agent->ItemEvents)
      if (runner->Item().ItemData->Id == definitionId) return *runner;
    throw std::runtime_error("no runner for " + definitionId);
  }

  platform::AssetDatabase db;
};

TEST_F(ShippedItemKindsTest, WhetstoneAndMoonCharmBoostWhatLiesUnderTheirChainCellsWhenTheBattleGetsReady) {
  Fighter me = Player({{"Whetstone", 0, {1, 2, 3}}, {"WoodenSword", 1, {}}, {"IronDagger", 2, {}}, {"LeatherBuckler", 3, {}},
                       {"MoonCharm", 4, {2, 3}}});
  me.Agent->ProcessItemEvent(AbilityBehaviourType::BattleReady);

  EXPECT_EQ(RunnerOf(me, "01_Wooden Sword").BonusDamage, 2);
  EXPECT_EQ(RunnerOf(me, "02_Iron Dagger").BonusDamage, 2);
  EXPECT_EQ(RunnerOf(me, "03_Leather Buckler").BonusDamage, 0) << "armour is no weapon";
  EXPECT_EQ(RunnerOf(me, "09_Whetstone").BonusDamage, 0) << "each weapon gets it, not the whetstone";
  // The buckler's 12, and the charm's 5 for each of its two chain items.
  EXPECT_EQ(me.Agent->Shield(), 12 + 10);
}

TEST_F(ShippedItemKindsTest, ShippedWeaponsSplashDrainAndPayTheirMana) {
  Fighter front = Monster(500, UnitRole::Defence);
  Fighter middle = Monster(500, UnitRole::Attack);
  Fighter back = Monster(500, UnitRole::Support);
  Fighter me = Player({{"ThunderFlask", 0, {}}, {"DragonFang", 1, {2}}, {"IronDagger", 2, {}}, {"EmberWand", 3, {4}}, {"EmberWand", 4, {}}},
                      2000, 1);
  me.TheUnit->IncreaseRemainHp(-100);
  me.Agent->ProcessItemEvent(AbilityBehaviourType::BattleReady);
  auto fire = [&](const std::string& id) { return RunnerOf(me, id).ProgressAbility(*me.Agent, AbilityBehaviourType::BattlePlay, UnitType::Player); };
  auto lost = [](const Fighter& f) { return 500 - f.TheUnit->RemainHp(); };

  // Splash 0.5 with a roll of 10 to 14: the front takes the roll, the others half of it rounded up.
  EXPECT_TRUE(fire("08_Thunder Flask"));
  const int roll = lost(front);
  EXPECT_GE(roll, 10);
  EXPECT_LE(roll, 14);
  EXPECT_EQ(lost(middle), (roll + 1) / 2);
  EXPECT_EQ(lost(back), (roll + 1) / 2);

  // The fang drains 15 % of the dagger's hits, rounded up (a 2 or 3 gives 1), not of its own.
  const int hpBefore = me.TheUnit->RemainHp();
  fire("02_Iron Dagger");
  EXPECT_EQ(me.TheUnit->RemainHp(), hpBefore + 1);
  fire("10_Dragon Fang");
  EXPECT_EQ(me.TheUnit->RemainHp(), hpBefore + 1);

  // One mana for two wands: the first throws at the back, the second shows its notice. The wand
  // with the other wand under its chain cell gains 2 bonus at each firing all the same.
  const int backBefore = lost(back);
  std::vector<BattleItemEvent*> wands;
  for (const auto& runner : me.Agent->ItemEvents)
    if (runner->Item().ItemData->Id == "06_Ember Wand") wands.push_back(runner.get());
  ASSERT_EQ(wands.size(), 2u);
  if (wands[0]->ChainItems().empty()) std::swap(wands[0], wands[1]);
  BattleItemEvent& chained = *wands[0];
  BattleItemEvent& plain = *wands[1];
  RecordingItemView& plainView = ShowOn(plain);
  EXPECT_TRUE(chained.ProgressAbility(*me.Agent, AbilityBehaviourType::BattlePlay, UnitType::Player));
  EXPECT_GE(lost(back) - backBefore, 9);
  EXPECT_EQ(chained.BonusDamage, 2);
  EXPECT_EQ(me.TheUnit->RemainMana(), 0);
  EXPECT_FALSE(plain.ProgressAbility(*me.Agent, AbilityBehaviourType::BattlePlay, UnitType::Player));
  EXPECT_EQ(plainView.Shown, std::vector<std::string>{"NotEnoughMp:-1"});
}

TEST_F(ShippedItemKindsTest, TheBerserkerRuneTradesHpForItsShieldAndReturnsItAfterAWonBattle) {
  Fighter me = Player({{"BerserkerRune", 0, {}}}, 2000);
  me.TheUnit->IncreaseRemainHp(-1000);
  me.Agent->ProcessItemEvent(AbilityBehaviourType::BattleReady);
  EXPECT_EQ(me.TheUnit->RemainHp(), 700) << "30 % of 1000";
  EXPECT_EQ(me.Agent->Shield(), 60);
  me.Agent->ProcessItemEvent(AbilityBehaviourType::BattleEnd);
  EXPECT_EQ(me.TheUnit->RemainHp(), 1000);
}

}  // namespace
