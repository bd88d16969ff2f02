/*
 * Takes an item dropped over the area by changing its placement to storage; IsOver has already
 * ruled out views that AsManageItem rejects.
 */
#include "Core/Container/StorageContainerAgent.h"

#include "Core/Item/ManageGameItemAgent.h"

namespace Vorlen::Core {

bool StorageContainerAgent::OnItemDrop(VorlenGameItemAgent& gameItemAgent) {
  if (!IsOver(gameItemAgent)) return false;
  AsManageItem(gameItemAgent)->ChangeItemStorage(ItemPlacement::Storage);
  return true;
}

}  // namespace Vorlen::Core
