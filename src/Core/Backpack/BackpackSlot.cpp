/*
 * Gives a new cell its starting status; it holds no item.
 */
#include "Core/Backpack/BackpackSlot.h"

namespace Vorlen::Core {

BackpackSlot::BackpackSlot(BackpackSlotStatus slotStatus) { _slotStatus.SetValue(slotStatus); }

}  // namespace Vorlen::Core
