/*
 * Writes a sprite and a caption into two scene parts, checking each separately, so a missing icon
 * does not stop the caption from changing.
 */
#include "Engine/Meta/Icon/IconView.h"

namespace Tesk::Engine::Meta {

void IconView::Refresh(const platform::Sprite* sprite, const std::string& text) {
  if (platform::SpriteRenderer* icon = _icon.Get(); icon != nullptr && sprite != nullptr) icon->Sprite = sprite;
  if (platform::Text* caption = _iconText.Get()) caption->SetText(text);
}

void IconView::SetIcon(const platform::Sprite* sprite) {
  if (platform::SpriteRenderer* icon = _icon.Get()) icon->Sprite = sprite;
}

}  // namespace Tesk::Engine::Meta
