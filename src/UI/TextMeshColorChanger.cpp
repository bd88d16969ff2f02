/*
 * Applies the stored colour to one text when ChangeTextColor is called; waking may fill in the
 * canvas text but recolours nothing.
 */
#include "UI/TextMeshColorChanger.h"

#include "platform/core/Node.h"

namespace Vorlen::UI {

void TextMeshColorChanger::Awake() {
  if (!_worldTextLabel && !_canvasTextLabel) _canvasTextLabel = GetComponent<platform::Text>();
}

void TextMeshColorChanger::ChangeTextColor() {
  if (platform::Text* world = _worldTextLabel.Get())
    world->SetColor(_color);
  else if (platform::Text* canvas = _canvasTextLabel.Get())
    canvas->SetColor(_color);
}

}  // namespace Vorlen::UI
