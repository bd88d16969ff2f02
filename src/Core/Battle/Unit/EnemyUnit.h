#pragma once
// A monster's unit for one battle, with its own copy of the monster's backpack.
#include "Core/Battle/Unit/Unit.h"
#include "Core/Character/MonsterEnums.h"

namespace Vorlen::Core {

class MonsterDataAsset;

class EnemyUnit : public Unit {
 public:
  // The asset's HP, shield, mana and role, and a new grid made from its backpack layout (none
  // when the asset names no layout).
  explicit EnemyUnit(const MonsterDataAsset& dataAsset);

  ::UnitType UnitType() const override { return ::UnitType::Enemy; }

  const MonsterDataAsset* DataAsset = nullptr;
  MonsterCategory Category = MonsterCategory::None;
};

}  // namespace Vorlen::Core
