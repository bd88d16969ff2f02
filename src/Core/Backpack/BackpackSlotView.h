#pragma once
// The look of one backpack cell: its image, tinted for the drag colours and for holding an item,
// and the status it last showed.
#include "Core/Backpack/BackpackSlotStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class BackpackSlotView : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::Graphic> _slotImage;

  // The image colour when the view started.
  platform::Color OriginColor = platform::Color::White();

  BackpackSlotStatus Status() const { return _status; }
  void Refresh(BackpackSlotStatus status) { _status = status; }
  void SetSlotColor(platform::Color color);
  platform::Color SlotColor() const;

 protected:
  void Start() override;

 private:
  BackpackSlotStatus _status = BackpackSlotStatus::None;
};

}  // namespace Vorlen::Core
