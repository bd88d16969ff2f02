/*
 * Does the same for a canvas image, whose sprite goes through SetSprite where the 2D renderer's
 * field is assigned directly.
 */
#include "Engine/Meta/Icon/IconViewCanvas.h"

namespace Tesk::Engine::Meta {

void IconViewCanvas::Refresh(const platform::Sprite* sprite, const std::string& text) {
  if (platform::Image* icon = _icon.Get(); icon != nullptr && sprite != nullptr) icon->SetSprite(sprite);
  if (platform::Text* caption = _iconText.Get()) caption->SetText(text);
}

void IconViewCanvas::SetIcon(const platform::Sprite* sprite) {
  if (platform::Image* icon = _icon.Get()) icon->SetSprite(sprite);
}

}  // namespace Tesk::Engine::Meta
