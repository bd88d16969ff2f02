#pragma once
// The opacity of a text (0 to 1): the alpha of its colour. Texts in the world are canvas texts
// on a world-space canvas here, so this handles the one text component there is.
#include "StateChannels/PropertyInjector.h"
#include "platform/ui/Text.h"

namespace Tesk::Tools {

class TextAlphaInjector : public PropertyInjector<platform::Text> {
 public:
  float GetSingle(platform::Object* component) const override {
    if (const platform::Text* text = Get(component)) return text->GetColor().a;
    return PropertyInjector<>::GetSingle(component);
  }
  void SetSingle(platform::Object* component, float value) const override {
    platform::Text* text = Get(component);
    if (text == nullptr) return;
    platform::Color color = text->GetColor();
    color.a = value;
    text->SetColor(color);
  }
};

}  // namespace Tesk::Tools
