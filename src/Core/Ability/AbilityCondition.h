#pragma once
// Preconditions an ability tests before it runs, stored with the ability by kind name:
//
//   "condition": {"type": "AbilityConditionRequireMana", "requireMana": 2}
//
// An ability tests its condition after the moment matched and before it runs; a condition that
// costs something pays when it is met.
#include "Core/Battle/UnitEnums.h"
#include "platform/assets/Json.h"

namespace Vorlen::Core {

class GameItemEvent;
class IVorlenGameEvent;

class AbilityCondition {
 public:
  virtual ~AbilityCondition() = default;
  AbilityCondition(const AbilityCondition&) = delete;
  AbilityCondition& operator=(const AbilityCondition&) = delete;

  // `itemEvent` is the runner of the ability being tested; null for a template record.
  virtual bool IsValidate(IVorlenGameEvent& vorlenGameEvent, GameItemEvent* itemEvent) const = 0;

  template <class V>
  void Fields(V&) {}

 protected:
  AbilityCondition() = default;
};

// Met when the acting unit's team (another unit than itself) has a unit of the given role. The
// team is every occupied slot of that side, units in their death sequence included.
class AbilityConditionHasUnitRoleInTeam : public AbilityCondition {
 public:
  bool IsValidate(IVorlenGameEvent& vorlenGameEvent, GameItemEvent* itemEvent) const override;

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

// Met when the acting unit can pay the mana; the test spends it. When it can't, the item shows
// the NotEnoughMp floating effect (value -1).
class AbilityConditionRequireMana : public AbilityCondition {
 public:
  bool IsValidate(IVorlenGameEvent& vorlenGameEvent, GameItemEvent* itemEvent) const override;

  template <class V>
  void Fields(V& v) {
    AbilityCondition::Fields(v);
    v("requireMana", _requireMana);
  }

 protected:
  int _requireMana = 1;
};

}  // namespace Vorlen::Core
