/*
 * Raises the popup-state event with the type held in the component's field.
 */
#include "UI/OpenPopupEvent.h"

namespace Vorlen::UI {

void OpenPopupEvent::OpenPopup() {
  if (_openPopupEvent == nullptr) return;
  const Tesk::Engine::Meta::PopupType type = _popupType;
  _openPopupEvent->RaiseEvent(type);
}

}  // namespace Vorlen::UI
