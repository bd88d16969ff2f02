#pragma once
// One cell marker of an item's shape grid: the cell it stands for, its rectangle on screen (one
// backpack cell in size, pivoted at its centre) and its look. Placement and the chain highlight
// hit-test these rectangles, so a marker sits exactly where the player sees the cell.
#include "Core/Item/ILayoutRect.h"
#include "Core/Item/ItemSlot.h"
#include "Core/Item/ItemSlotView.h"
#include "platform/core/Component.h"

namespace Vorlen::Core {

class ItemSlotAgent : public platform::Component, public ILayoutRect {
 public:
  // Scene data.
  ItemSlotView* _itemSlotView = nullptr;

  platform::RectTransform* LayoutRect() const override { return &platform::RectTransform::Of(GetNode()); }

  void Initialize(const ItemSlot& itemSlot) { _itemSlot = itemSlot; }
  ItemSlotType SlotType() const { return _itemSlot.SlotType; }
  bool IsLightUp() const { return _itemSlotView != nullptr && _itemSlotView->IsLightUp(); }

  void SetSlotColor(platform::Color color);
  void DisplaySlot(bool isDisplay);
  void LightUpSlot(bool isOn);

 private:
  ItemSlot _itemSlot;
};

}  // namespace Vorlen::Core
