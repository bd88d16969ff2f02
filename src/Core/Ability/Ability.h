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
//
// A copy belongs to one runner (GameItemEvent), which fires it through Execute:
//
//   Execute(event, moment, attackerUnitType)
//     moment shares no bit with BehaviourType  -> false (the condition is not tested)
//     condition present and not met             -> false (a mana condition pays when met)
//     ExecuteInternal(...)                      -> the kind's work; true when it activated
//
// A chain ability (ChainAbility) first resets its chain condition, then runs the chain dispatch
// as its work: it counts or picks the items under its item's chain cells with the chain
// condition and hands the result to OnChainAbilityEvent, once or per item, as its condition type
// says (the table at ChainAbility::ExecuteChainEvent).
//
// Kinds give their work by overriding ExecuteInternal (main kinds) or OnChainAbilityEvent (chain
// kinds); a kind that overrides neither does nothing and reports no activation.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "Core/Ability/AbilityCondition.h"
#include "Core/Ability/ChainAbilityCondition.h"
#include "Core/Battle/UnitEnums.h"
#include "Core/Item/ItemEnums.h"
#include "platform/assets/EnumNames.h"

class EquipItem;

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

class GameItemEvent;
class IBattleUnitEvent;
class IVorlenGameEvent;
class VorlenItem;

class Ability {
 public:
  virtual ~Ability() = default;
  Ability(const Ability&) = delete;
  Ability& operator=(const Ability&) = delete;

  // The only way a runner fires an ability. Battle runners pass the acting unit's agent and its
  // side (Player, Enemy or Pet); the manage phase passes itself and UnitType::None. True when the
  // ability activated.
  virtual bool Execute(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType);

  // Whether the given moments share at least one with this ability's own.
  bool IsValidBehaviourType(AbilityBehaviourType behaviourType) const { return SharesBit(behaviourType, BehaviourType); }
  // True without a condition, else the condition's test (which may spend what it tests for).
  bool CheckCondition(IVorlenGameEvent& vorlenGameEvent);
  // The precondition, or null when the ability always may run.
  const AbilityCondition* Condition() const { return _condition.get(); }

  // The runner that owns this copy; null on a definition's template records.
  GameItemEvent* ItemEvent() const { return _itemEvent; }
  void SetItemEvent(GameItemEvent* itemEvent) { _itemEvent = itemEvent; }
  // The placed item of the owning runner; null without one.
  const ::EquipItem* Item() const;

  template <class V>
  void Fields(V& v) {
    v("behaviourType", BehaviourType);
    v("condition", _condition);
  }

  AbilityBehaviourType BehaviourType;

 protected:
  explicit Ability(AbilityBehaviourType behaviourType) : BehaviourType(behaviourType) {}

  // The kind's work, run once the moment and the condition allowed it. True when it activated.
  virtual bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                               UnitType attackerUnitType) = 0;

  std::unique_ptr<AbilityCondition> _condition;

 private:
  GameItemEvent* _itemEvent = nullptr;
};

// The base of the kinds an item lists as its main abilities.
class MainAbility : public Ability {
 protected:
  explicit MainAbility(AbilityBehaviourType behaviourType) : Ability(behaviourType) {}

  // A kind without work of its own never activates.
  bool ExecuteInternal(IVorlenGameEvent&, AbilityBehaviourType, UnitType) override { return false; }
};

// The base of the kinds an item may carry as its one chain ability. Chain abilities act in
// battle only: an event that is not a combatant makes them do nothing.
class ChainAbility : public Ability {
 public:
  // Resets the chain condition's state, then the steps of Ability::Execute.
  bool Execute(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
               UnitType attackerUnitType) override;

  ChainConditionType ConditionType() const { return chainConditionType; }
  ChainTargetType TargetType() const { return _chainTargetType; }
  // The test applied to the chain items, or null when every item passes.
  const ChainAbilityCondition* ChainCondition() const { return _chainCondition.get(); }

  // The owning runner's chain items; empty without a runner.
  const std::vector<::EquipItem>& GetChainItems() const;
  // True without a chain condition, else the condition's item or list test.
  bool CheckChainCondition(const VorlenItem& item) const;
  bool CheckChainCondition(std::span<const ::EquipItem> items) const;

  // The kind's effect. `battleUnitEvent` is the acting unit; `targetItemEvent` the runner that
  // receives it (this ability's own, or a chain item's runner under Each and under And with
  // target type Target; null when the unit has no runner for that chain item); `value` the count
  // the condition type gives, 1 where it gives none.
  virtual void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) {}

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

  // The chain dispatch on the acting unit; false for an event that is not a combatant.
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;
  bool ExecuteChainEvent(IBattleUnitEvent& battleUnitEvent);

  ChainTargetType _chainTargetType = ChainTargetType::Self;
  std::unique_ptr<ChainAbilityCondition> _chainCondition;

 private:
  // The acting unit's runner for a chain item, or null.
  GameItemEvent* RunnerOf(IBattleUnitEvent& battleUnitEvent, const VorlenItem& item) const;

  // Definition ids met by DifferentCount; kept between firings so counting allocates nothing
  // once it has grown to the number of chain items.
  std::vector<std::string_view> _tempDifferentItems;
};

}  // namespace Vorlen::Core
