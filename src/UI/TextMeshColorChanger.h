#pragma once
// Recolours one text: the world-space text when it has one, else the canvas text. When neither
// is set it takes the text of its own object as its canvas text when it wakes.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/util/Math.h"

namespace Vorlen::UI {

class TextMeshColorChanger : public platform::Component {
 public:
  // Scene data.
  platform::Color _color = platform::Color::White();
  platform::Handle<platform::Text> _worldTextLabel;
  platform::Handle<platform::Text> _canvasTextLabel;

  void ChangeTextColor();

 protected:
  void Awake() override;
};

}  // namespace Vorlen::UI
