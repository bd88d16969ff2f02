#include "Core/Backpack/BackpackSlotView.h"

namespace Vorlen::Core {

void BackpackSlotView::Start() {
  if (platform::Graphic* image = _slotImage.Get()) OriginColor = image->GetColor();
}

void BackpackSlotView::SetSlotColor(platform::Color color) {
  if (platform::Graphic* image = _slotImage.Get()) image->SetColor(color);
}

platform::Color BackpackSlotView::SlotColor() const {
  const platform::Graphic* image = _slotImage.Get();
  return image != nullptr ? image->GetColor() : OriginColor;
}

}  // namespace Vorlen::Core
