/*
 * Looks both handles up again on each write, so a label that is gone is passed over.
 */
#include "Engine/Meta/Text/TextMeshElement.h"

namespace Tesk::Engine {

void TextMeshElement::SetText(const std::string& text) {
  if (platform::Text* world = _text.Get())
    world->SetText(text);
  else if (platform::Text* canvas = _textGUI.Get())
    canvas->SetText(text);
}

}  // namespace Tesk::Engine
