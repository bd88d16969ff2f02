/*
 * Narrows the inherited release test by a shared drag flag and resets it before the inherited
 * press handling; a missing flag counts as no drag.
 */
#include "Core/Item/ManageInteractableItemAgent.h"

namespace Vorlen::Core {

bool ManageInteractableItemAgent::CheckPressUpCondition() {
  return ItemsUnlocked() && (_isItemDragging == nullptr || !_isItemDragging->Value());
}

void ManageInteractableItemAgent::OnPointerPressEvent(platform::Vec2 position) {
  if (_isItemDragging != nullptr) _isItemDragging->SetValue(false);
  MainGameInteractableItemAgent::OnPointerPressEvent(position);
}

}  // namespace Vorlen::Core
