#pragma once
// The listener without payload: a scene reacts to any event asset (typed events and variables
// included) through a response list without argument.
#include <string>

#include "StateChannels/AssetMenuUtility.h"
#include "StateChannels/GameEventListenerBase.h"
#include "StateChannels/InspectorEvent.h"

namespace Tesk::Tools {

class GameEventListener final : public GameEventListenerBase<InspectorEvent<>> {
 public:
  // The component's entry in the add-component menu.
  static std::string MenuLabel() { return "Game Event Listener"; }
  static std::string MenuPath() { return std::string(Internal::EVENT_LISTENER_SUBMENU) + MenuLabel(); }
};

}  // namespace Tesk::Tools
