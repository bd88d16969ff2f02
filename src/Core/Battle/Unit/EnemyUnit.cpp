/*
 * Builds a monster's unit from its data asset. The new backpack goes straight to the base
 * constructor, while DataAsset only points at the asset, which therefore has to outlive the unit.
 */
#include "Core/Battle/Unit/EnemyUnit.h"

#include "Core/Backpack/Backpack.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Character/MonsterDataAsset.h"

namespace Vorlen::Core {
namespace {

std::shared_ptr<Backpack> NewBackpack(const MonsterDataAsset& dataAsset) {
  if (dataAsset.Backpack == nullptr) return nullptr;
  return std::shared_ptr<Backpack>(dataAsset.Backpack->CreateBackpack());
}

}  // namespace

EnemyUnit::EnemyUnit(const MonsterDataAsset& dataAsset)
    : Unit(dataAsset.Hp, dataAsset.Shield, dataAsset.Mana, dataAsset.Role, NewBackpack(dataAsset)),
      DataAsset(&dataAsset),
      Category(dataAsset.Category) {}

}  // namespace Vorlen::Core
