#pragma once
// The backpack grid as a drop zone.
//
//   drag step   every cell back to its own colour; the dragged item leaves the backpack model
//               (so it never occupies its old cells while it moves); when it is over the grid,
//               the cells under it turn green where it would fit on free cells, red otherwise
//   drop        over the grid with equipping allowed (_isEquipAble) and a fit: the item is
//               placed (covered items go to storage) and taken; otherwise it goes to storage
//               and the drop is refused
//   return      a refused drop sent back to where the press began: an item that came out of
//               the backpack is placed again there when it still fits, else it goes to storage;
//               an item that came from storage goes back to storage
// The gate refuses new drops into the grid; an item the player lifted out of the grid and did
// not put anywhere else is not a new drop, so it goes back to its cells whatever the gate says.
#include <string>

#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/Container/UIContainerAgent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class ManageBackpackContainer : public UIContainerAgent {
 public:
  // Scene data.
  platform::Handle<ManageBackpackAgent> _backpackAgent;
  // Drops into the backpack allowed; missing counts as allowed.
  Tesk::Tools::RuntimeVariableBool* _isEquipAble = nullptr;

  bool OnItemDrop(VorlenGameItemAgent& gameItemAgent) override;
  bool OnItemDrag(VorlenGameItemAgent& gameItemAgent) override;
  // Puts a refused item, standing back at its press position, where it came from.
  void ReturnItem(VorlenGameItemAgent& gameItemAgent);
  // The drag is over, wherever the item went.
  void ForgetLiftedItem() { _liftedItemId.clear(); }

 private:
  bool EquipAble() const { return _isEquipAble == nullptr || _isEquipAble->Value(); }
  // Takes the item out of the backpack model, remembering that it was in.
  void Lift(ManageBackpackAgent& board, const VorlenItem& item);

  // The identity of the item last taken out of the backpack by a drag, until it is placed.
  std::string _liftedItemId;
};

}  // namespace Vorlen::Core
