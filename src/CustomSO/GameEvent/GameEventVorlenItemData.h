#pragma once
// The acquire-item event: an item definition the player receives (a shop purchase, a rest-event
// pick, a starting item).
#include "Core/Item/VorlenItemDataAsset.h"
#include "StateChannels/GameEventBase.h"

namespace Vorlen {

class GameEventVorlenItemData : public Tesk::Tools::GameEventBase<const GameAssets::VorlenItemDataAsset*> {
 public:
  GameEventVorlenItemData() = default;
};

}  // namespace Vorlen
