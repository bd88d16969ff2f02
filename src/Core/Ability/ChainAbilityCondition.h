#pragma once
// The tests a chain ability applies to the items under its item's chain cells, stored by kind
// name:
//
//   "chainCondition": {"type": "ChainAbilityConditionCategory", "category": "Weapon"}
//
// The base class is a working test of its own (every item and every list passes), so a file may
// name it too. A kind's setting without a usual value must be given in the file. These are
// the records as the item definition holds them; the tests run in battle.
//
// Each kind overrides one of the two tests and inherits the other: a chain ability's condition
// type decides which one it asks (the list test under the And rule, the item test otherwise).
#include <span>
#include <vector>

#include "Core/Item/ItemEnums.h"
#include "platform/assets/Json.h"

class EquipItem;

namespace Vorlen::Core {

class VorlenItem;

class ChainAbilityCondition {
 public:
  ChainAbilityCondition() = default;
  virtual ~ChainAbilityCondition() = default;
  ChainAbilityCondition(const ChainAbilityCondition&) = delete;
  ChainAbilityCondition& operator=(const ChainAbilityCondition&) = delete;

  // Called each time the chain ability fires, before any test.
  virtual void Initialize() {}
  virtual bool IsValidate(const VorlenItem& item) const { return true; }
  virtual bool IsValidate(std::span<const ::EquipItem> items) const { return true; }

  template <class V>
  void Fields(V&) {}
};

// An item passes when its category is the given one.
class ChainAbilityConditionCategory : public ChainAbilityCondition {
 public:
  using ChainAbilityCondition::IsValidate;
  bool IsValidate(const VorlenItem& item) const override;

  template <class V>
  void Fields(V& v) {
    ChainAbilityCondition::Fields(v);
    v("category", _category, platform::FieldRule::Required);
  }

 protected:
  VorlenItemCategory _category = VorlenItemCategory::Weapon;
};

// An item passes when its tag is the given one.
class ChainAbilityConditionTag : public ChainAbilityCondition {
 public:
  using ChainAbilityCondition::IsValidate;
  bool IsValidate(const VorlenItem& item) const override;

  template <class V>
  void Fields(V& v) {
    ChainAbilityCondition::Fields(v);
    v("tag", _tag, platform::FieldRule::Required);
  }

 protected:
  VorlenItemTag _tag = VorlenItemTag::Dagger;
};

// Every item passes.
class ChainAbilityConditionItemExist : public ChainAbilityCondition {
 public:
  using ChainAbilityCondition::IsValidate;
  bool IsValidate(const VorlenItem& item) const override { return true; }
};

// An item passes when one of its definition's main abilities runs at exactly the given set of
// moments (the whole set, not a shared moment), or else its chain ability does.
class ChainAbilityConditionTargetBehaviourType : public ChainAbilityCondition {
 public:
  using ChainAbilityCondition::IsValidate;
  bool IsValidate(const VorlenItem& item) const override;

  template <class V>
  void Fields(V& v) {
    ChainAbilityCondition::Fields(v);
    v("behaviourType", _behaviourType, platform::FieldRule::Required);
  }

 protected:
  AbilityBehaviourType _behaviourType = AbilityBehaviourType::BattlePlay;
};

// A list passes when it holds at least two items, all of one definition.
class ChainAbilityConditionEqualItem : public ChainAbilityCondition {
 public:
  using ChainAbilityCondition::IsValidate;
  bool IsValidate(std::span<const ::EquipItem> items) const override;
};

}  // namespace Vorlen::Core
