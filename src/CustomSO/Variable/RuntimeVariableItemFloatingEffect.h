#pragma once
// The scene's item floating-effect component, published by the component itself when it starts
// and read by item views to show their floating numbers. Starts empty on every load.
#include "StateChannels/RuntimeVariableBase.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {
class ItemFloatingEffect;
}

namespace Vorlen::GameAssets {

class RuntimeVariableItemFloatingEffect
    : public Tesk::Tools::RuntimeVariableBase<platform::Handle<Core::ItemFloatingEffect>> {
 public:
  RuntimeVariableItemFloatingEffect() = default;
};

}  // namespace Vorlen::GameAssets
