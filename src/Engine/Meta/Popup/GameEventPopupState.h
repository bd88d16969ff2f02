#pragma once
// The popup-state event: raising it with a type asks the scene's popup agent to open that popup.
// File: {"type": "GameEventPopupState"}.
#include "Engine/Meta/Popup/PopupType.h"
#include "StateChannels/GameEventBase.h"

namespace Tesk::Engine::Meta {

class GameEventPopupState : public Tools::GameEventBase<PopupType> {
 public:
  GameEventPopupState() = default;
};

}  // namespace Tesk::Engine::Meta
