#pragma once
// One cell of a backpack board on screen: its layout rectangle, the model cell it shows, its
// neighbours on the grid, and its view. Placement finds cells by testing points against the
// rectangles of these components.
#include <vector>

#include "Core/Backpack/BackpackSlot.h"
#include "Core/Backpack/BackpackSlotView.h"
#include "StateChannels/GameEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "platform/util/Math.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Core {

class BackpackSlotAgent : public platform::Component {
 public:
  static constexpr platform::Color EquippedColor{0.5f, 0.5f, 0.5f, 1};
  static constexpr platform::Color ValidColor{0, 1, 0, 1};
  static constexpr platform::Color InvalidColor{1, 0, 0, 1};

  // Scene data.
  BackpackSlotView* _slotView = nullptr;
  // The expansion tick box of this cell; its own node is shown by the view's expandable look.
  platform::Handle<platform::Toggle> _expandToggle;
  // Raised when the tick box changes while it is shown, so the expansion can refresh.
  Tesk::Tools::GameEvent* _refreshExpandBackpackSlots = nullptr;
  // The cell's rectangle on screen; pivoted at its centre.
  platform::RectTransform* LayoutRect = nullptr;

  // Binds the model cell; the view follows its status from now on.
  void Initialize(BackpackSlot* backpackSlot);
  BackpackSlot* GetBackpackSlot() const { return _backpackSlot; }

  BackpackSlotStatus Status() const;
  ::EquipItem* EquipItem() const;
  bool IsEquipment() const { return EquipItem() != nullptr; }

  void SetSlotStatus(BackpackSlotStatus status);

  // Whether the tick box's own node is active (its parents' state aside).
  bool IsExpandActivate() const;
  // Whether the tick box is ticked and shown.
  bool IsExpandEnable() const;
  // Shows or hides the tick-box look; hiding it also clears the tick, with its notification.
  void DisplayExpandSlot(bool isDisplay);
  const std::vector<BackpackSlotAgent*>& Neighbors() const { return _neighbors; }
  void SetNeighbors(const std::vector<BackpackSlotAgent*>& neighbors) { _neighbors = neighbors; }

  // Grey while the cell holds an item, else the view's own colour.
  void RefreshEquipmentSlotColor();
  // Green when a drop would fit on free cells, red otherwise.
  void RefreshValidateSlotColor(bool isValidate);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnExpandToggleChanged();

  BackpackSlot* _backpackSlot = nullptr;
  // The tick box the change listener was added to, and the listener's id there.
  platform::Handle<platform::Toggle> _listenedToggle;
  int _toggleListenerId = -1;
  std::vector<BackpackSlotAgent*> _neighbors;
  platform::Subscription _statusSubscription;
};

}  // namespace Vorlen::Core
