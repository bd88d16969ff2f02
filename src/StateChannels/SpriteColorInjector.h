/*
 * Exposes a sprite renderer's Color field through the general injector calls, which take a plain
 * Object that Get must first narrow.
 */
#pragma once
// The colour of a 2D sprite renderer.
#include "StateChannels/PropertyInjector.h"
#include "platform/scene2d/SpriteRenderer.h"

namespace Tesk::Tools {

class SpriteColorInjector : public PropertyInjector<platform::SpriteRenderer> {
 public:
  platform::Color GetColor(platform::Object* component) const override {
    if (const platform::SpriteRenderer* sprite = Get(component)) return sprite->Color;
    // Without a sprite renderer, the base class decides the answer.
    return PropertyInjector<>::GetColor(component);
  }
  void SetColor(platform::Object* component, platform::Color value) const override {
    if (platform::SpriteRenderer* sprite = Get(component)) sprite->Color = value;
  }
};

}  // namespace Tesk::Tools
