#pragma once
// An event carrying a monster definition. No component of the game raises or listens to it.
#include "StateChannels/GameEventBase.h"

namespace Vorlen::Core {
class MonsterDataAsset;
}

namespace Vorlen {

class GameEventMonsterDataAsset : public Tesk::Tools::GameEventBase<const Core::MonsterDataAsset*> {
 public:
  GameEventMonsterDataAsset() = default;
};

}  // namespace Vorlen
