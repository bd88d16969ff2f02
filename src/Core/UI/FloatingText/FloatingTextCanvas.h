#pragma once
// A floating text drawn on a screen canvas (over an item view).
#include "Core/UI/FloatingText/FloatingTextBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class FloatingTextCanvas : public FloatingTextBase {
 public:
  // Scene data.
  platform::Handle<platform::Text> _floatingTextCanvas;

  void SetText(const std::string& text) override {
    if (platform::Text* label = _floatingTextCanvas.Get()) label->SetText(text);
  }
};

}  // namespace Vorlen::Core
