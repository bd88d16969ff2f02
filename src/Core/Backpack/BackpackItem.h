#pragma once
// An item definition paired with a chain ability, as a plain record. Nothing in the game makes
// one; the item definition and the ability are owned elsewhere (the ability by a definition), so
// the record only points at them.
#include "Core/Ability/Ability.h"
#include "Core/Item/VorlenItemDataAsset.h"

namespace Vorlen::Core {

class BackpackItem {
 public:
  explicit BackpackItem(const GameAssets::VorlenItemDataAsset* itemData) : _vorlenItemDataAsset(itemData) {}

  const GameAssets::VorlenItemDataAsset* ItemData() const { return _vorlenItemDataAsset; }
  const ChainAbility* GetChainAbility() const { return _chainAbility; }
  void SetChainAbility(const ChainAbility* chainAbility) { _chainAbility = chainAbility; }

 private:
  const GameAssets::VorlenItemDataAsset* _vorlenItemDataAsset = nullptr;
  const ChainAbility* _chainAbility = nullptr;
};

}  // namespace Vorlen::Core
