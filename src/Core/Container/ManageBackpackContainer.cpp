/*
 * Moves a dragged item out of the backpack model and back into it. Drag steps and refused drops go
 * through Lift, which notes the id of an item it finds equipped. ReturnItem reads that id to tell
 * an item from the grid from one out of storage, so it has to run after the refused OnItemDrop and
 * before ForgetLiftedItem.
 */
#include "Core/Container/ManageBackpackContainer.h"

#include "Core/Item/ManageGameItemAgent.h"

namespace Vorlen::Core {

void ManageBackpackContainer::Lift(ManageBackpackAgent& board, const VorlenItem& item) {
  // The lookup must come before the removal. Later steps of the same drag find nothing equipped
  // and leave the remembered id as it is.
  if (board.Backpack != nullptr && board.Backpack->FindEquipItem(item.EntityId) != nullptr) _liftedItemId = item.EntityId;
  board.RemoveEquipItem(item);
}

bool ManageBackpackContainer::OnItemDrag(VorlenGameItemAgent& gameItemAgent) {
  ManageBackpackAgent* board = _backpackAgent.Get();
  if (board == nullptr || AsManageItem(gameItemAgent) == nullptr) return false;
  board->ResetDisplaySlotColor();
  if (const VorlenItem* item = gameItemAgent.Item()) Lift(*board, *item);
  const bool over = IsOver(gameItemAgent);
  if (over) board->DisplayValidateSlot(gameItemAgent);
  return over;
}

bool ManageBackpackContainer::OnItemDrop(VorlenGameItemAgent& gameItemAgent) {
  ManageBackpackAgent* board = _backpackAgent.Get();
  IManageItemAgentEvent* item = AsManageItem(gameItemAgent);
  if (board == nullptr || item == nullptr) return false;
  // OnItemDropEvent stands last because it places the item; it must not run when the zone or the
  // gate has already said no.
  if (IsOver(gameItemAgent) && EquipAble() && board->OnItemDropEvent(gameItemAgent)) {
    if (gameItemAgent.Item() != nullptr && gameItemAgent.Item()->EntityId == _liftedItemId) _liftedItemId.clear();
    item->ChangeItemStorage(ItemPlacement::Backpack);
    board->ResetDisplaySlotColor();
    return true;
  }
  if (const VorlenItem* lifted = gameItemAgent.Item()) Lift(*board, *lifted);
  item->ChangeItemStorage(ItemPlacement::Storage);
  board->ResetDisplaySlotColor();
  return false;
}

void ManageBackpackContainer::ReturnItem(VorlenGameItemAgent& gameItemAgent) {
  ManageBackpackAgent* board = _backpackAgent.Get();
  IManageItemAgentEvent* item = AsManageItem(gameItemAgent);
  if (item == nullptr) return;
  // Worked out before the id is cleared below.
  const bool fromBackpack = gameItemAgent.Item() != nullptr && !_liftedItemId.empty() && gameItemAgent.Item()->EntityId == _liftedItemId;
  _liftedItemId.clear();
  if (board != nullptr && fromBackpack && IsOver(gameItemAgent) && board->OnItemDropEvent(gameItemAgent)) {
    item->ChangeItemStorage(ItemPlacement::Backpack);
    board->ResetDisplaySlotColor();
    return;
  }
  if (board != nullptr) {
    if (const VorlenItem* lifted = gameItemAgent.Item()) board->RemoveEquipItem(*lifted);
    board->ResetDisplaySlotColor();
  }
  item->ChangeItemStorage(ItemPlacement::Storage);
}

}  // namespace Vorlen::Core
