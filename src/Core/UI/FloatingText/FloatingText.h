#pragma once
// A floating text drawn in the world (over a combatant), on a world-space canvas's text.
#include "Core/UI/FloatingText/FloatingTextBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class FloatingText : public FloatingTextBase {
 public:
  // Scene data.
  platform::Handle<platform::Text> _textLabel;

  void SetText(const std::string& text) override {
    if (platform::Text* label = _textLabel.Get()) label->SetText(text);
  }
};

}  // namespace Vorlen::Core
