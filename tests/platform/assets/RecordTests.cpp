// Plain records described by Fields: JSON round trips, pointer-naming errors, polymorphic
// entries chosen by "type", and deep copies that share nothing with their source.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets/Record.h"

namespace {

using nlohmann::json;
using platform::AssetError;
using platform::DeepCopy;
using platform::FieldRule;
using platform::FromJson;
using platform::ToJson;
using platform::Vec2Int;

// Defines sample records whose Fields templates list each key, member and rule, then drives them
// through FromJson, ToJson, DeepCopy and Clone. ItemRecord combines a nested record, an optional,
// a list of owned abilities and a single owned one, so one text covers them together. The concrete
// class of an ability comes from a process-wide registry, which each test fills through
// RegisterAbilities before it reads or writes. Results are mostly compared as whole JSON trees, so
// a lost or altered field shows up.
enum class Target { Self = 1, Enemy = 2, Adjacent = 4 };

}  // namespace

template <>
struct platform::EnumNames<Target> {
  static constexpr platform::EnumEntry<Target> Table[] = {
      {Target::Self, "Self"}, {Target::Enemy, "Enemy"}, {Target::Adjacent, "Adjacent"}};
};

namespace {

struct Shape {
  std::vector<Vec2Int> Cells;
  template <class V>
  void Fields(V& v) {
    // Required concerns the key, not the content: {} fails with /footprint/cells missing, while an
    // empty array is accepted.
    v("cells", Cells, FieldRule::Required);
  }
};

struct AbilityBase {
  // Makes the type polymorphic, which dynamic_cast below needs, and lets a unique_ptr to the base
  // destroy the derived object correctly.
  virtual ~AbilityBase() = default;
  float Cooldown = 0;
  Target Aim = Target::Enemy;
  // A member template can't be virtual: called through an AbilityBase, it would visit only
  // cooldown and aim. The concrete class has to be found before its Fields can run.
  template <class V>
  void Fields(V& v) {
    v("cooldown", Cooldown);
    v("aim", Aim);
  }
};

struct DamageAbility : AbilityBase {
  int Amount = 0;
  std::vector<int> Hits;
  template <class V>
  void Fields(V& v) {
    // The qualifier is essential, since this Fields hides the base one and a plain call would
    // recurse into itself.
    AbilityBase::Fields(v);
    v("amount", Amount, FieldRule::Required);
    v("hits", Hits);
  }
};

struct HealAbility : AbilityBase {
  float Amount = 0;
  Shape Area;
  template <class V>
  void Fields(V& v) {
    AbilityBase::Fields(v);
    v("amount", Amount);
    // The area may be left out, but one that is present must have cells, because Shape requires
    // them.
    v("area", Area);
  }
};

// A kind nobody registered.
struct PoisonAbility : AbilityBase {
  template <class V>
  void Fields(V& v) {
    AbilityBase::Fields(v);
  }
};

struct ItemRecord {
  std::string Name;
  Shape Footprint;
  // No value corresponds to JSON null in both directions, as the round trip of SwordJson shows.
  std::optional<int> Price;
  // Entries may be null and keep their place in the list. Owning pointers make ItemRecord
  // move-only, so a duplicate has to come from DeepCopy.
  std::vector<std::unique_ptr<AbilityBase>> Abilities;
  std::unique_ptr<AbilityBase> Passive;
  template <class V>
  void Fields(V& v) {
    // The order of these calls is the order in which the unknown-field message lists the names.
    v("name", Name, FieldRule::Required);
    v("footprint", Footprint);
    v("price", Price);
    v("abilities", Abilities);
    v("passive", Passive);
  }
};

// A kind whose own field would collide with the "type" that names the kind.
struct TypedAbility : AbilityBase {
  int Type = 0;
  template <class V>
  void Fields(V& v) {
    AbilityBase::Fields(v);
    v("type", Type);
  }
};

void RegisterAbilities() {
  auto& kinds = platform::PolymorphicRegistry<AbilityBase>::Global();
  // Called from every test: registering again is harmless.
  kinds.Register<DamageAbility>("Damage");
  kinds.Register<HealAbility>("Heal");
}

// Spells out even default values, such as cooldown 0 and the empty hits, because ToJson writes
// them and the round trip compares complete trees. Fractions like 1.5 and 2.5 are exact in a
// float, so they survive the trip unchanged.
const char* const SwordJson = R"({
  "name": "Sword",
  "footprint": {"cells": [[0, 0], [0, 1]]},
  "price": null,
  "abilities": [
    {"type": "Damage", "cooldown": 1.5, "aim": "Enemy", "amount": 7, "hits": [1, 2]},
    null,
    {"type": "Heal", "cooldown": 3, "aim": "Self", "amount": 2.5, "area": {"cells": [[1, 1]]}}
  ],
  "passive": {"type": "Damage", "cooldown": 0, "aim": "Adjacent", "amount": 1, "hits": []}
})";

TEST(Record, RoundTripsThroughJsonKeepingEachEntrysKind) {
  RegisterAbilities();
  const json source = json::parse(SwordJson);
  ItemRecord item = FromJson<ItemRecord>(source, "Sword.json");

  EXPECT_EQ(item.Name, "Sword");
  EXPECT_EQ(item.Footprint.Cells, (std::vector<Vec2Int>{{0, 0}, {0, 1}}));
  EXPECT_FALSE(item.Price.has_value());
  ASSERT_EQ(item.Abilities.size(), 3u);
  auto* damage = dynamic_cast<DamageAbility*>(item.Abilities[0].get());
  ASSERT_NE(damage, nullptr);
  EXPECT_EQ(damage->Amount, 7);
  EXPECT_FLOAT_EQ(damage->Cooldown, 1.5f);
  EXPECT_EQ(damage->Hits, (std::vector<int>{1, 2}));
  EXPECT_EQ(item.Abilities[1], nullptr);
  auto* heal = dynamic_cast<HealAbility*>(item.Abilities[2].get());
  ASSERT_NE(heal, nullptr);
  EXPECT_EQ(heal->Aim, Target::Self);
  EXPECT_EQ(heal->Area.Cells, (std::vector<Vec2Int>{{1, 1}}));
  EXPECT_EQ(dynamic_cast<DamageAbility*>(item.Passive.get())->Aim, Target::Adjacent);

  // Object key order doesn't affect this comparison, and nlohmann treats 3 and 3.0 as equal, so a
  // cooldown written back as a float still matches.
  EXPECT_EQ(ToJson(item), source);
}

TEST(Record, ErrorsNameThePointerInsideNestedAndPolymorphicEntries) {
  RegisterAbilities();
  struct Case {
    const char* text;
    const char* pointer;
    const char* detail;
  };
  // Several cases put the fault behind something valid to prove the path is tracked: Heal at index
  // 0 passes with no other fields, so Poison is reported at /abilities/1/type. A misspelt key such
  // as nmae is an error even though everything required is there.
  const Case cases[] = {
      {R"({"footprint": {"cells": []}})", "/name", "missing (expected a string)"},
      {R"({"name": "A", "nmae": "B"})", "/nmae", "unknown field (fields are: name, footprint, price, abilities, passive)"},
      {R"({"name": "A", "footprint": {}})", "/footprint/cells", "missing (expected an array)"},
      {R"({"name": "A", "abilities": [{"type": "Heal"}, {"type": "Poison"}]})", "/abilities/1/type",
       "unknown kind 'Poison' (expected one of Damage, Heal)"},
      {R"({"name": "A", "abilities": [{"amount": 1}]})", "/abilities/0/type",
       "missing (expected one of Damage, Heal)"},
      {R"({"name": "A", "abilities": [{"type": "Damage"}]})", "/abilities/0/amount", "missing (expected an integer)"},
      {R"({"name": "A", "abilities": [{"type": "Heal", "area": {"cells": [[0, 0], [1]]}}]})",
       "/abilities/0/area/cells/1", "expected an integer vector [x, y], got array"},
      {R"({"name": "A", "passive": {"type": "Damage", "amount": 1, "aim": "Ally"}})", "/passive/aim",
       "unknown enum name 'Ally' (expected one of Self, Enemy, Adjacent)"},
      {R"({"name": "A", "abilities": {"type": "Damage"}})", "/abilities", "expected an array, got object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      FromJson<ItemRecord>(json::parse(c.text), "Sword.json");
      ADD_FAILURE() << "read";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.File(), "Sword.json");
      EXPECT_EQ(e.Pointer(), c.pointer);
      EXPECT_EQ(e.Detail(), c.detail);
    }
  }
}

TEST(Record, DeepCopySharesNothingAndKeepsConcreteKinds) {
  RegisterAbilities();
  const ItemRecord source = FromJson<ItemRecord>(json::parse(SwordJson));
  // Snapshot taken before any copying; the source is compared with it again after the copy has
  // been changed.
  const json before = ToJson(source);

  ItemRecord copy = DeepCopy(source);
  ASSERT_EQ(copy.Abilities.size(), 3u);
  EXPECT_EQ(ToJson(copy), before);
  EXPECT_NE(copy.Abilities[0].get(), source.Abilities[0].get());
  EXPECT_EQ(copy.Abilities[1], nullptr);
  auto* damage = dynamic_cast<DamageAbility*>(copy.Abilities[0].get());
  auto* heal = dynamic_cast<HealAbility*>(copy.Abilities[2].get());
  ASSERT_NE(damage, nullptr);
  ASSERT_NE(heal, nullptr);

  // Changes a number, a list, a nested list, a nested element and an owned pointer in the copy, so
  // storage shared at any of these places would alter the source's JSON.
  damage->Amount = 99;
  damage->Hits.push_back(3);
  heal->Area.Cells.clear();
  copy.Footprint.Cells[0] = {5, 5};
  copy.Passive.reset();
  EXPECT_EQ(ToJson(source), before);

  // One entry through its base keeps its kind too.
  std::unique_ptr<AbilityBase> clone = platform::Clone(*source.Abilities[2]);
  auto* clonedHeal = dynamic_cast<HealAbility*>(clone.get());
  ASSERT_NE(clonedHeal, nullptr);
  clonedHeal->Area.Cells.push_back({9, 9});
  // The source's Heal began with the one cell [1, 1]; the clone now has two, and the source must
  // still have one.
  EXPECT_EQ(dynamic_cast<HealAbility*>(source.Abilities[2].get())->Area.Cells.size(), 1u);
}

TEST(Record, UnwritableValuesFailInsteadOfLosingData) {
  RegisterAbilities();
  ItemRecord item;
  // PoisonAbility has no registered name, so there is nothing to write as its "type" and no known
  // way to copy it.
  item.Abilities.push_back(std::make_unique<PoisonAbility>());
  EXPECT_THROW(ToJson(item), std::logic_error);
  EXPECT_THROW(DeepCopy(item), std::logic_error);

  // Seen through its base, a derived object would be sliced by a value copy.
  DamageAbility damage;
  // DeepCopy returns its static type by value, leaving no room for Amount and Hits. Clone, used
  // above, returns a pointer and so can keep the concrete class.
  const AbilityBase& base = damage;
  EXPECT_THROW(DeepCopy(base), std::logic_error);

  // TypedAbility would put its own number under the key that must hold the kind's name, so it is
  // refused at registration, before any data is written.
  EXPECT_THROW(platform::PolymorphicRegistry<AbilityBase>::Global().Register<TypedAbility>("Typed"), std::logic_error);
  // Needs RegisterAbilities to have run: repeating a name for the same class is accepted, but
  // "Damage" already belongs to DamageAbility and can't move to another.
  EXPECT_THROW(platform::PolymorphicRegistry<AbilityBase>::Global().Register<PoisonAbility>("Damage"), std::logic_error);
}

}  // namespace
