/*
 * Lets a generic tool read and set an Image's colour through the shared accessors; a component of
 * another kind reads as white and ignores writes, and the other accessors keep their inherited
 * defaults.
 */
#pragma once
// The colour of a canvas image.
#include "StateChannels/PropertyInjector.h"
#include "platform/ui/Image.h"

namespace Tesk::Tools {

class ImageColorInjector : public PropertyInjector<platform::Image> {
 public:
  platform::Color GetColor(platform::Object* component) const override {
    if (const platform::Image* image = Get(component)) return image->GetColor();
    return PropertyInjector<>::GetColor(component);
  }
  void SetColor(platform::Object* component, platform::Color value) const override {
    if (platform::Image* image = Get(component)) image->SetColor(value);
  }
};

}  // namespace Tesk::Tools
