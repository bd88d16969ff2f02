#pragma once
// The look of one backpack cell: its image, tinted for the drag colours and for holding an item,
// and its look by level, set from the status it last showed:
//    0  an open (Active) cell
//   -1  a closed cell (InActive, Disabled, or no status yet)
//    1  an expandable cell with its tick box, while the expansion shows it
#include "Core/Backpack/BackpackSlotStatus.h"
#include "Engine/Util/LevelStateView.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class BackpackSlotView : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::Graphic> _slotImage;
  platform::Handle<Tesk::Engine::LevelStateView> _levelStateView;

  static constexpr int OpenLevel = 0;
  static constexpr int ClosedLevel = -1;
  static constexpr int ExpandLevel = 1;

  // The image colour when the view started.
  platform::Color OriginColor = platform::Color::White();

  BackpackSlotStatus Status() const { return _status; }
  // Records the status and shows the open look for an Active cell, the closed look otherwise.
  void Refresh(BackpackSlotStatus status);
  // The tick-box look while shown; hidden, the look of the last status comes back.
  void DisplayExpandSlot(bool isDisplay);
  void SetSlotColor(platform::Color color);
  platform::Color SlotColor() const;

 protected:
  void Start() override;

 private:
  BackpackSlotStatus _status = BackpackSlotStatus::None;
};

}  // namespace Vorlen::Core
