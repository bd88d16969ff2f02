/*
 * Opening sets the node's own active state, while the open check also depends on its ancestors.
 */
#include "Engine/Meta/Popup/PopupBehaviour.h"

#include "platform/core/Node.h"

namespace Tesk::Engine::Meta {

bool PopupBehaviour::IsActivated() const { return GetNode().ActiveInHierarchy(); }

void PopupBehaviour::OnOpenPopup(bool isOpen) { GetNode().SetActive(isOpen); }

}  // namespace Tesk::Engine::Meta
