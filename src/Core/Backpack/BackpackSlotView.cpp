/*
 * Chooses a cell's look by level and tints its image. The last status is kept apart from the
 * expandable look, which covers it without replacing it.
 */
#include "Core/Backpack/BackpackSlotView.h"

namespace Vorlen::Core {

void BackpackSlotView::Start() {
  // Until this runs, OriginColor is white, not the image's own colour.
  if (platform::Graphic* image = _slotImage.Get()) OriginColor = image->GetColor();
}

void BackpackSlotView::Refresh(BackpackSlotStatus status) {
  _status = status;
  if (Tesk::Engine::LevelStateView* levels = _levelStateView.Get())
    levels->SetState(status == BackpackSlotStatus::Active ? OpenLevel : ClosedLevel, false);
}

void BackpackSlotView::DisplayExpandSlot(bool isDisplay) {
  if (!isDisplay) {
    // Replaying the stored status brings back the open or closed look.
    Refresh(_status);
    return;
  }
  if (Tesk::Engine::LevelStateView* levels = _levelStateView.Get()) levels->SetState(ExpandLevel, false);
}

void BackpackSlotView::SetSlotColor(platform::Color color) {
  if (platform::Graphic* image = _slotImage.Get()) image->SetColor(color);
}

platform::Color BackpackSlotView::SlotColor() const {
  const platform::Graphic* image = _slotImage.Get();
  return image != nullptr ? image->GetColor() : OriginColor;
}

}  // namespace Vorlen::Core
