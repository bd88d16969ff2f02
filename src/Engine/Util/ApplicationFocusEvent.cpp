/*
 * Passes only the gain of focus on to the bound event.
 */
#include "Engine/Util/ApplicationFocusEvent.h"

namespace Tesk::Engine {

void ApplicationFocusEvent::OnApplicationFocus(bool focused) {
  if (focused) _onFocusOnEvent.Invoke();
}

}  // namespace Tesk::Engine
