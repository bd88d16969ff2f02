/*
 * Passes a button's click on as a request for one popup.
 */
#include "Core/UI/PopupOpenButtonEvent.h"

namespace Vorlen::Core {

void PopupOpenButtonEvent::OnClick() {
  if (_eventPopup != nullptr) _eventPopup->RaiseEvent(_popupType);
}

}  // namespace Vorlen::Core
