#pragma once
// One cell of a backpack board on screen: its layout rectangle, the model cell it shows, its
// neighbours on the grid, and its view. Placement finds cells by testing points against the
// rectangles of these components.
#include <vector>

#include "Core/Backpack/BackpackSlot.h"
#include "Core/Backpack/BackpackSlotView.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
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
  // The cell's rectangle on screen; pivoted at its centre.
  platform::RectTransform* LayoutRect = nullptr;

  // Binds the model cell; the view follows its status from now on.
  void Initialize(BackpackSlot* backpackSlot);
  BackpackSlot* GetBackpackSlot() const { return _backpackSlot; }

  BackpackSlotStatus Status() const;
  ::EquipItem* EquipItem() const;
  bool IsEquipment() const { return EquipItem() != nullptr; }

  void SetSlotStatus(BackpackSlotStatus status);
  const std::vector<BackpackSlotAgent*>& Neighbors() const { return _neighbors; }
  void SetNeighbors(const std::vector<BackpackSlotAgent*>& neighbors) { _neighbors = neighbors; }

  // Grey while the cell holds an item, else the view's own colour.
  void RefreshEquipmentSlotColor();
  // Green when a drop would fit on free cells, red otherwise.
  void RefreshValidateSlotColor(bool isValidate);

 private:
  BackpackSlot* _backpackSlot = nullptr;
  std::vector<BackpackSlotAgent*> _neighbors;
  platform::Subscription _statusSubscription;
};

}  // namespace Vorlen::Core
