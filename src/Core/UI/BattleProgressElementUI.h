#pragma once
// One mark of the floor strip: the start, a plain floor, every fifth floor or the boss floor.
// Lit for the floors reached, dimmed for those ahead; what lit and dimmed look like is the
// scene's, bound to the splitter's two responses.
#include <string>

#include "StateChannels/BooleanEventSplitter.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class BattleProgressElementUI : public platform::Component {
 public:
  // Scene data; the text is optional.
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _turnOn;
  platform::Handle<platform::Text> _text;

  // Sets the element's text, when it has one.
  void Initialize(const std::string& text);
  // Lights (true) or dims (false) the element.
  void TurnOn(bool isOn);
};

}  // namespace Vorlen::Core
