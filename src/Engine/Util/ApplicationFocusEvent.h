#pragma once
// Runs a response bound in the scene each time the application regains focus (the player comes
// back to the game); losing focus does nothing.
#include "StateChannels/InspectorEvent.h"
#include "platform/core/Component.h"

namespace Tesk::Engine {

class ApplicationFocusEvent : public platform::Component {
 public:
  // Scene data.
  Tools::InspectorEvent<> _onFocusOnEvent;

 protected:
  void OnApplicationFocus(bool focused) override;
};

}  // namespace Tesk::Engine
