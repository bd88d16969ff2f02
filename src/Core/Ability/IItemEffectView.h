#pragma once
// What an item's scene component shows for its runner: the floating numbers over the item.
#include "Core/Item/BackpackItemEffectType.h"

namespace Vorlen::Core {

class IItemEffectView {
 public:
  virtual ~IItemEffectView() = default;
  virtual void ShowFloatingEffect(int value, BackpackItemEffectType effectType) = 0;
};

}  // namespace Vorlen::Core
