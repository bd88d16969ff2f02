/*
 * Passes colour, visibility and lighting on to the marker's view; without a view each call does
 * nothing, so callers need no check.
 */
#include "Core/Item/ItemSlotAgent.h"

namespace Vorlen::Core {

void ItemSlotAgent::SetSlotColor(platform::Color color) {
  if (_itemSlotView != nullptr) _itemSlotView->OnSetupColor.Invoke(color);
}

void ItemSlotAgent::DisplaySlot(bool isDisplay) {
  if (_itemSlotView != nullptr) _itemSlotView->OnDisplay.Invoke(isDisplay);
}

void ItemSlotAgent::LightUpSlot(bool isOn) {
  if (_itemSlotView != nullptr) _itemSlotView->OnLightUpEvent(isOn);
}

}  // namespace Vorlen::Core
