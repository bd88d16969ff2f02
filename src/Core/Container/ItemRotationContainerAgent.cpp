/*
 * Turns a manage-screen item when a drag brings it into the zone and sends it to storage when it
 * is dropped there, while the level view follows both.
 */
#include "Core/Container/ItemRotationContainerAgent.h"

#include "Core/Item/ManageGameItemAgent.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

void ItemRotationContainerAgent::SetLevel(int level) {
  if (Tesk::Engine::LevelStateView* levels = _levelStateView.Get()) levels->SetState(level);
}

bool ItemRotationContainerAgent::OnItemDrag(VorlenGameItemAgent& gameItemAgent) {
  if (!IsOver(gameItemAgent)) {
    _prevGameItemAgent.Reset();
    SetLevel(0);
    return false;
  }
  SetLevel(1);
  if (_prevGameItemAgent.Get() != &gameItemAgent) {
    _prevGameItemAgent = &gameItemAgent;
    // AsManageItem cannot give null here, because IsOver is true only for a view it accepts.
    AsManageItem(gameItemAgent)->ChangeRotation();
  }
  return true;
}

bool ItemRotationContainerAgent::OnItemDrop(VorlenGameItemAgent& gameItemAgent) {
  SetLevel(0);
  if (!GetNode().ActiveInHierarchy() || !IsOver(gameItemAgent)) return false;
  AsManageItem(gameItemAgent)->ChangeItemStorage(ItemPlacement::Storage);
  return true;
}

}  // namespace Vorlen::Core
