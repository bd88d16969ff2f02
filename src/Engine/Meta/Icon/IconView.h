#pragma once
// A sprite with a caption in the 2D world: an icon drawn by a sprite renderer and a text on a
// world-space canvas beside it. Either part may be absent from the scene; what is absent is left
// out.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace Tesk::Engine::Meta {

class IconView : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::SpriteRenderer> _icon;
  platform::Handle<platform::Text> _iconText;

  // Sets the caption, and the icon when a sprite is given: a null sprite keeps the old one.
  void Refresh(const platform::Sprite* sprite, const std::string& text);
  // Sets the icon's sprite, null included (which clears it).
  void SetIcon(const platform::Sprite* sprite);
};

}  // namespace Tesk::Engine::Meta
