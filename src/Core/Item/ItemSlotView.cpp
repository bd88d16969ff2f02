/*
 * Remembers a marker's lit state and passes it to the splitter.
 */
#include "Core/Item/ItemSlotView.h"

namespace Vorlen::Core {

void ItemSlotView::OnLightUpEvent(bool isOn) {
  if (_lightUp == nullptr) return;
  _isLightUp = isOn;
  _lightUp->OnValueChanged(isOn);
}

}  // namespace Vorlen::Core
