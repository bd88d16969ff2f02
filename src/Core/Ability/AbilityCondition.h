#pragma once
// Preconditions an ability tests before it runs, stored with the ability by kind name:
//
//   "condition": {"type": "AbilityConditionRequireMana", "requireMana": 2}
//
// These are the records as the item definition holds them; the tests themselves run in battle.
#include "Core/Battle/UnitEnums.h"
#include "platform/assets/Json.h"

namespace Vorlen::Core {

class AbilityCondition {
 public:
  virtual ~AbilityCondition() = default;
  AbilityCondition(const AbilityCondition&) = delete;
  AbilityCondition& operator=(const AbilityCondition&) = delete;

  template <class V>
  void Fields(V&) {}

 protected:
  AbilityCondition() = default;
};

// Met when the acting unit's team (another unit than itself) has a unit of the given role.
class AbilityConditionHasUnitRoleInTeam : public AbilityCondition {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityCondition::Fields(v);
    v("targetTeam", _targetTeam, platform::FieldRule::Required);
    v("targetRole", _targetRole, platform::FieldRule::Required);
  }

 protected:
  UnitType _targetTeam = UnitType::Player;
  UnitRole _targetRole = UnitRole::Defence;
};

// Met when the acting unit can pay the mana; the test spends it.
class AbilityConditionRequireMana : public AbilityCondition {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityCondition::Fields(v);
    v("requireMana", _requireMana);
  }

 protected:
  int _requireMana = 1;
};

}  // namespace Vorlen::Core
