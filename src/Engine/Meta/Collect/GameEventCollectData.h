#pragma once
// The collect request: raised with a CollectData when coins or resources are gained, heard by
// the CollectBehaviour that flies them to their counter. File: {"type": "GameEventCollectData"}.
#include "Engine/Meta/Collect/CollectData.h"
#include "StateChannels/GameEventBase.h"

namespace Tesk::Engine {

class GameEventCollectData : public Tools::GameEventBase<CollectData> {
 public:
  GameEventCollectData() = default;
};

}  // namespace Tesk::Engine
