#pragma once
// The selected item view: written by the touch handler on press, read by the drag handler and
// the manage phase. Its file holds no value (a scene object can't be named in data), so it
// starts empty on every load.
#include "StateChannels/RuntimeVariableBase.h"
#include "platform/core/Object.h"

namespace Vorlen {
class VorlenGameItemAgent;
}

namespace Vorlen::GameAssets {

class RuntimeVariableVorlenItemAgent : public Tesk::Tools::RuntimeVariableBase<platform::Handle<VorlenGameItemAgent>> {
 public:
  RuntimeVariableVorlenItemAgent() = default;
};

}  // namespace Vorlen::GameAssets
