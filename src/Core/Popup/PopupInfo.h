#pragma once
// The information popup: a page of texts the scene lays out (how to play, item details). The
// HUD opens it as the Info popup and the in-game tutorial opens its own copy as InfoTutorial.
// The component only announces its opening and closing; what listens is scene data.
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "StateChannels/InspectorEvent.h"

namespace Vorlen::Core {

class PopupInfo : public Tesk::Engine::Meta::PopupBehaviour {
 public:
  // The two kinds of info page, as stored; the popup behaves the same for both.
  enum class PopupInfoType : int { HowToPlay = 0, Details = 1 };

  // Scene data.
  PopupInfoType InfoType = PopupInfoType::HowToPlay;
  // Invoked when the popup opens (its object becomes active) and when it closes.
  Tesk::Tools::InspectorEvent<> _enableEvent;
  Tesk::Tools::InspectorEvent<> _closeEvent;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Vorlen::Core
