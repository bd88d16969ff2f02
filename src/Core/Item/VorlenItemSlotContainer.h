#pragma once
// The shape grid of an item view: one cell marker per cell of the definition's unturned shape,
// laid out row by row under SlotContainer, cells of SlotSize canvas units.
//
// The grid is always built unturned; the view turns it through its rotating child. SlotContainer
// is moved so that the centre of the Equip cells' bounding box lies on the view's origin, right
// under the item picture, so a turn of the child turns the item about the centre of its Equip
// cells:
//
//   3 x 2 shape, Equip cells in the top row only: the picture is 3 x 1 cells, and the grid sits
//   half a cell lower, so that its top row lies under the picture.
//
// Markers are placed as soon as they are built (not at the next layout pass), so a view built in
// a frame hit-tests right in that same frame.
#include <vector>

#include "Core/Item/ItemEnums.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Engine/ObjectPool/NodeTemplate.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::GameAssets {
class VorlenDataAsset;
class VorlenItemDataAsset;
}  // namespace Vorlen::GameAssets

namespace Vorlen::Core {

class VorlenItemSlotContainer : public platform::Component {
 public:
  // Scene data. Grade colours come from the game data; without it Equip markers keep their
  // template colour.
  const GameAssets::VorlenDataAsset* _gameDataAsset = nullptr;
  platform::RectTransform* SlotContainer = nullptr;
  Tesk::Engine::ComponentTemplate<ItemSlotAgent> EquipSlotTemplate;
  Tesk::Engine::ComponentTemplate<ItemSlotAgent> ChainSlotTemplate;
  Tesk::Engine::ComponentTemplate<ItemSlotAgent> EmptySlotTemplate;
  // Canvas units per cell; equal to the backpack's cell size, so markers cover backpack cells.
  float _slotSize = 100;

  // Builds the markers of `itemData`'s shape. `degree` does not change the build. A null
  // definition leaves an empty grid.
  void Initialize(const GameAssets::VorlenItemDataAsset* itemData, int degree);

  // Every marker, in shape order.
  const std::vector<ItemSlotAgent*>& SlotAgents() const { return _itemSlotAgents; }
  // The markers of one kind in shape order, in a list the next call refills: use it before
  // asking again.
  const std::vector<ItemSlotAgent*>& GetItemSlotAgents(ItemSlotType slotType);
  float SlotSize() const { return _slotSize; }

 private:
  ItemSlotAgent* CreateMarker(ItemSlotType slotType);

  std::vector<ItemSlotAgent*> _itemSlotAgents;
  std::vector<ItemSlotAgent*> _tempItemSlotAgents;
};

}  // namespace Vorlen::Core
