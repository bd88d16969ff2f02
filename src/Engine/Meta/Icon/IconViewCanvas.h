#pragma once
// A sprite with a caption on a canvas: the canvas twin of IconView, with the same rules for
// absent parts and null sprites.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Tesk::Engine::Meta {

class IconViewCanvas : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::Image> _icon;
  platform::Handle<platform::Text> _iconText;

  // Sets the caption, and the icon when a sprite is given: a null sprite keeps the old one.
  void Refresh(const platform::Sprite* sprite, const std::string& text);
  // Sets the icon's sprite, null included (which clears it).
  void SetIcon(const platform::Sprite* sprite);
};

}  // namespace Tesk::Engine::Meta
