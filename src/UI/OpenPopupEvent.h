#pragma once
// A button's way to open a popup: raises the popup-state event with its popup type. Without an
// event it does nothing.
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupType.h"
#include "platform/core/Component.h"

namespace Vorlen::UI {

class OpenPopupEvent : public platform::Component {
 public:
  // Scene data.
  Tesk::Engine::Meta::GameEventPopupState* _openPopupEvent = nullptr;
  Tesk::Engine::Meta::PopupType _popupType = Tesk::Engine::Meta::PopupType::None;

  void OpenPopup();
};

}  // namespace Vorlen::UI
