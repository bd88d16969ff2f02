#pragma once
// The records of an item's abilities as its definition holds them: which moments each one runs
// at, its optional precondition, and the settings of its kind. Each kind is a small subclass
// (MainAbilities.h, ChainAbilities.h), stored in a data file by its class name:
//
//   "abilities": [{"type": "AbilityAttack", "attackOrder": "Back"},
//                 {"type": "AbilityRestoreHp", "restoreHp": 5,
//                  "condition": {"type": "AbilityConditionRequireMana", "requireMana": 1}}]
//
// A definition's records are templates: the run copies them (Vorlen::DeepCopy) for every placed
// item, and each copy keeps its concrete kind and shares nothing with the template. A field
// missing from the file keeps the default its kind's constructor gives.
#include <memory>

#include "Core/Ability/AbilityCondition.h"
#include "Core/Ability/ChainAbilityCondition.h"
#include "Core/Item/ItemEnums.h"
#include "platform/assets/EnumNames.h"

namespace Vorlen::Core {

// Whose item receives a chain ability's effect under the And rule.
enum class ChainTargetType { None = -1, Self = 0, Target = 1 };

// How a chain ability counts the items under its item's chain cells.
enum class ChainConditionType { None = -1, Count = 0, Each = 1, DifferentCount = 2, Any = 3, And = 4, NoExist = 5 };

}  // namespace Vorlen::Core

template <>
struct platform::EnumNames<Vorlen::Core::ChainTargetType> {
  using E = Vorlen::Core::ChainTargetType;
  static constexpr platform::EnumEntry<E> Table[] = {{E::None, "None"}, {E::Self, "Self"}, {E::Target, "Target"}};
};

template <>
struct platform::EnumNames<Vorlen::Core::ChainConditionType> {
  using E = Vorlen::Core::ChainConditionType;
  static constexpr platform::EnumEntry<E> Table[] = {{E::None, "None"},   {E::Count, "Count"}, {E::Each, "Each"},
                                                     {E::DifferentCount, "DifferentCount"}, {E::Any, "Any"},
                                                     {E::And, "And"}, {E::NoExist, "NoExist"}};
};

namespace Vorlen::Core {

class Ability {
 public:
  virtual ~Ability() = default;
  Ability(const Ability&) = delete;
  Ability& operator=(const Ability&) = delete;

  // Whether the given moments share at least one with this ability's own.
  bool IsValidBehaviourType(AbilityBehaviourType behaviourType) const { return SharesBit(behaviourType, BehaviourType); }
  // The precondition, or null when the ability always may run.
  const AbilityCondition* Condition() const { return _condition.get(); }

  template <class V>
  void Fields(V& v) {
    v("behaviourType", BehaviourType);
    v("condition", _condition);
  }

  AbilityBehaviourType BehaviourType;

 protected:
  explicit Ability(AbilityBehaviourType behaviourType) : BehaviourType(behaviourType) {}

  std::unique_ptr<AbilityCondition> _condition;
};

// The base of the kinds an item lists as its main abilities.
class MainAbility : public Ability {
 protected:
  explicit MainAbility(AbilityBehaviourType behaviourType) : Ability(behaviourType) {}
};

// The base of the kinds an item may carry as its one chain ability.
class ChainAbility : public Ability {
 public:
  ChainConditionType ConditionType() const { return chainConditionType; }
  ChainTargetType TargetType() const { return _chainTargetType; }
  // The test applied to the chain items, or null when every item passes.
  const ChainAbilityCondition* ChainCondition() const { return _chainCondition.get(); }

  template <class V>
  void Fields(V& v) {
    Ability::Fields(v);
    v("chainTargetType", _chainTargetType);
    v("chainConditionType", chainConditionType);
    v("chainCondition", _chainCondition);
  }

  ChainConditionType chainConditionType = ChainConditionType::Count;

 protected:
  explicit ChainAbility(AbilityBehaviourType behaviourType) : Ability(behaviourType) {}

  ChainTargetType _chainTargetType = ChainTargetType::Self;
  std::unique_ptr<ChainAbilityCondition> _chainCondition;
};

}  // namespace Vorlen::Core
