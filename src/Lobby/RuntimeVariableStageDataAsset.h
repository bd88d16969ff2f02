#pragma once
// The stage the lobby's carousel has selected, written on every selection; setting it raises
// its event for whatever a scene wires to it. Its file names no stage: it starts empty on load.
//   {"type": "RuntimeVariableStageDataAsset"}
#include "Core/Stage/StageDataAsset.h"
#include "StateChannels/RuntimeVariableBase.h"

namespace Vorlen::Lobby {

class RuntimeVariableStageDataAsset : public Tesk::Tools::RuntimeVariableBase<Core::StageDataAsset*> {
 public:
  RuntimeVariableStageDataAsset() = default;
};

}  // namespace Vorlen::Lobby
