#pragma once
// A floating text taken from a pool and shown for a moment (TextElementEvent). Its template
// carries one text component, world-space or canvas, and the animation that moves or fades it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Tesk::Engine {

class TextMeshElement : public platform::Component {
 public:
  // Template data; normally only one of the two is set.
  platform::Handle<platform::Text> _text;     // on a world-space canvas
  platform::Handle<platform::Text> _textGUI;  // on a screen canvas

  // Writes the world-space text when there is one, else the canvas text, else nothing.
  void SetText(const std::string& text);
};

}  // namespace Tesk::Engine
