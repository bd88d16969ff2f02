/*
 * Passes the popup's enabling and disabling on to two scene-bound events.
 */
#include "Core/Popup/PopupInfo.h"

namespace Vorlen::Core {

void PopupInfo::OnEnable() { _enableEvent.Invoke(); }

void PopupInfo::OnDisable() { _closeEvent.Invoke(); }

}  // namespace Vorlen::Core
