// Ability records as item definitions hold them: the default moments of each kind, the moment
// sets in files, and copies that keep every record's kind and share nothing with the template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Ability/ChainAbilities.h"
#include "Core/Ability/MainAbilities.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunTestSupport.h"
#include "Global/Vorlen.h"
#include "platform/assets/Record.h"

namespace {

using namespace Vorlen::Core;
using Vorlen::GameAssets::VorlenItemDataAsset;

// These values combine with | into sets, so one ability can be bound to several moments, as Ready
// | End below.
constexpr auto Ready = AbilityBehaviourType::BattleReady;
constexpr auto Play = AbilityBehaviourType::BattlePlay;
constexpr auto Manage = AbilityBehaviourType::ManageReady;
constexpr auto Damaged = AbilityBehaviourType::BattleDamaged;
constexpr auto End = AbilityBehaviourType::BattleEnd;

template <class Base>
std::unique_ptr<Base> Read(const std::string& json) {
  // The kinds have to be registered before a "type" name can be resolved, and the plain tests here
  // have no fixture to do it. It runs on each read, so registering again must stay harmless.
  runtest::RegisterAll();
  return platform::FromJson<std::unique_ptr<Base>>(nlohmann::json::parse(json));
}

TEST(AbilityRecordTest, EachKindStartsWithItsOwnMoments) {
  struct Case {
    const char* Kind;
    AbilityBehaviourType Moments;
  };
  // The expected values are the defaults that item files rely on when they leave the moments out.
  // Changing one silently changes when existing items fire.
  const Case mainKinds[] = {
      {"AbilityAttack", Play},
      {"AbilityBerserkerRune", Ready | End},
      {"AbilityIncreaseCoin", Manage},
      {"AbilityIncreaseCounterDamage", Damaged},
      {"AbilityIncreaseCriticalRatio", Ready},
      {"AbilityIncreasePermanentMana", Manage},
      {"AbilitySplashAttack", Play},
      {"AbilityRepeatedTargetBonusAttackUsingMana", Play},
  };
  for (const Case& c : mainKinds) {
    SCOPED_TRACE(c.Kind);
    // The record names nothing but its kind, so whatever is read back comes from the kind's own
    // defaults and not from the JSON.
    auto ability = Read<MainAbility>(std::string(R"({"type": ")") + c.Kind + "\"}");
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->BehaviourType, c.Moments);
  }
  const Case chainKinds[] = {
      {"ChainAbilityAlwaysMaximumDamage", Ready},
      {"ChainAbilityIncreaseDamageResistance", Damaged},
      {"ChainAbilityIncreaseItemBonusDamage", Play},
      {"ChainAbilityRestoreHpTargetActivate", Ready},
      {"ChainAbilityTargetActivate", Play},
  };
  for (const Case& c : chainKinds) {
    SCOPED_TRACE(c.Kind);
    auto ability = Read<ChainAbility>(std::string(R"({"type": ")") + c.Kind + "\"}");
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(ability->BehaviourType, c.Moments);
    // Whatever its moment, a chain kind that states no rule counts its chain items and targets
    // itself.
    EXPECT_EQ(ability->ConditionType(), ChainConditionType::Count);
    EXPECT_EQ(ability->TargetType(), ChainTargetType::Self);
  }
}

TEST(AbilityRecordTest, MomentSetsReadAsOneNameOrAListAndWriteBackTheSameWay) {
  struct Case {
    const char* Json;
    AbilityBehaviourType Moments;
    const char* Written;
  };
  // Writing does not preserve how the set was spelled. End before Ready comes back as Ready before
  // End, and a list with one name shrinks to the bare name. The empty set is the value 0 and stays
  // an empty list, so it remains distinct from a missing name.
  const Case cases[] = {
      {R"("BattleDamaged")", Damaged, R"("BattleDamaged")"},
      {R"(["BattleEnd", "BattleReady"])", Ready | End, R"(["BattleReady","BattleEnd"])"},
      {R"(["ManageReady"])", Manage, R"("ManageReady")"},
      {R"([])", static_cast<AbilityBehaviourType>(0), R"([])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Json);
    auto moments = platform::FromJson<AbilityBehaviourType>(nlohmann::json::parse(c.Json));
    EXPECT_EQ(moments, c.Moments);
    EXPECT_EQ(platform::ToJson(moments).dump(), c.Written);
  }
  // A repeated name is refused, although combining the same bit twice would give a valid set.
  EXPECT_THROW(platform::FromJson<AbilityBehaviourType>(nlohmann::json::parse(R"(["BattlePlay", "BattlePlay"])")),
               platform::AssetError);
  // Numbers are refused too: a set is written by name only, even where the number would fit the
  // enum.
  EXPECT_THROW(platform::FromJson<AbilityBehaviourType>(nlohmann::json::parse(R"(2)")), platform::AssetError);
}

TEST(AbilityRecordTest, DeepCopyKeepsTheKindOfTheAbilityAndOfItsNestedConditionAndSharesNothing) {
  // The record carries two nested conditions of different kinds, one from the shared base and one
  // of its own, so a copy that keeps only the base part would lose the second.
  auto source = Read<MainAbility>(R"({"type": "AbilityRepeatedTargetBonusAttackUsingMana", "bonusDamage": 3,
      "attackOrder": "Back", "condition": {"type": "AbilityConditionHasUnitRoleInTeam", "targetTeam": "Pet", "targetRole": "Support"},
      "manaCondition": {"type": "AbilityConditionRequireMana", "requireMana": 2}})");
  // The snapshot serves twice: the copy must write the same JSON, and the source must still write
  // it after the copy has been changed.
  const nlohmann::json before = platform::ToJson(source);

  std::unique_ptr<MainAbility> copy = Vorlen::DeepCopy(source);
  // The cast yields null if copying through the base pointer cut the record down to its base kind,
  // so the assertion on it must come before any use.
  auto* typed = dynamic_cast<AbilityRepeatedTargetBonusAttackUsingMana*>(copy.get());
  ASSERT_NE(typed, nullptr);
  ASSERT_NE(copy->Condition(), nullptr);
  EXPECT_NE(copy->Condition(), source->Condition());
  EXPECT_NE(dynamic_cast<const AbilityConditionHasUnitRoleInTeam*>(copy->Condition()), nullptr);
  ASSERT_NE(typed->ManaCondition(), nullptr);
  EXPECT_NE(dynamic_cast<const AbilityConditionRequireMana*>(typed->ManaCondition()), nullptr);
  EXPECT_EQ(platform::ToJson(copy), before);

  // The record named no moments and so holds the default, Play. Changing the copy would show up in
  // the source if the two shared anything here.
  copy->BehaviourType = Ready | Play;
  EXPECT_EQ(source->BehaviourType, Play);
  EXPECT_EQ(platform::ToJson(source), before);
}

class ItemAbilityCopyTest : public runtest::MemoryAssetsTest {};

// Two placed items of one definition each get their own copies of its abilities, as the
// runners that fire them do; the definition's records stay the templates they were.
TEST_F(ItemAbilityCopyTest, CopiesOfADefinitionsAbilitiesAreIndependentOfEachOtherAndOfTheDefinition) {
  // The null between the two abilities is deliberate, and the chain ability sets a rule other than
  // the default Count, so losing either one in a copy can be seen.
  auto* item = Add<VorlenItemDataAsset>("Items/Wand", R"({"type": "VorlenItemDataAsset", "id": "wand", "name": "n",
      "cooldown": 2, "cols": 1, "rows": 2, "slots": ["Equip", "Chain"],
      "abilities": [{"type": "AbilityAttack"}, null, {"type": "AbilityRestoreHp", "restoreHp": 4}],
      "chainAbility": {"type": "ChainAbilityIncreaseShield", "chainConditionType": "DifferentCount", "increaseShield": 3,
                       "chainCondition": {"type": "ChainAbilityConditionTag", "tag": "Dagger"}}})");
  // Taken before any copying, so the final comparison covers the copying itself as well as the
  // later changes to the copies.
  const nlohmann::json templateJson = item->SaveToJson();

  auto first = Vorlen::DeepCopy(item->Abilities);
  auto second = Vorlen::DeepCopy(item->Abilities);
  std::unique_ptr<ChainAbility> chain = Vorlen::DeepCopy(item->ChainAbility);
  ASSERT_EQ(first.size(), 3u);
  // A deep copy keeps the empty entry in place, so the indexes match the definition: attack at 0,
  // null at 1, restore at 2. A runner's list of abilities, by contrast, has no such gaps, so code
  // walking a plain copy must check for null.
  EXPECT_EQ(first[1], nullptr);
  EXPECT_NE(dynamic_cast<AbilityRestoreHp*>(first[2].get()), nullptr);
  EXPECT_NE(first[0].get(), second[0].get());
  EXPECT_NE(first[0].get(), item->Abilities[0].get());
  ASSERT_NE(dynamic_cast<ChainAbilityIncreaseShield*>(chain.get()), nullptr);
  EXPECT_EQ(chain->ConditionType(), ChainConditionType::DifferentCount);
  // Distinct outer records are not enough, because a copied chain ability could still point at the
  // template's condition. The nested pointers must differ too.
  EXPECT_NE(chain->ChainCondition(), item->ChainAbility->ChainCondition());
  EXPECT_NE(dynamic_cast<const ChainAbilityConditionTag*>(chain->ChainCondition()), nullptr);

  // One change goes to an ability copy and one to the chain copy. The second set must keep its
  // default moment and the definition must still write its first JSON.
  first[0]->BehaviourType = End;
  chain->chainConditionType = ChainConditionType::Each;
  EXPECT_EQ(second[0]->BehaviourType, Play);
  EXPECT_EQ(item->SaveToJson(), templateJson);
}

}  // namespace
