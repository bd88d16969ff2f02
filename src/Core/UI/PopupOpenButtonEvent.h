#pragma once
// A HUD button's way to open a popup (settings, info, ...): a click raises the popup-state event
// with the button's popup type, and the scene's popup agent decides whether it opens. Without
// an event a click does nothing.
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupType.h"
#include "platform/core/Component.h"

namespace Vorlen::Core {

class PopupOpenButtonEvent : public platform::Component {
 public:
  // Scene data.
  Tesk::Engine::Meta::GameEventPopupState* _eventPopup = nullptr;
  Tesk::Engine::Meta::PopupType _popupType = Tesk::Engine::Meta::PopupType::None;

  // Bound to the button's click.
  void OnClick();
};

}  // namespace Vorlen::Core
