/*
 * Copies one resource item into an image and a text; either widget may be missing without stopping
 * the other.
 */
#include "UI/GameResourceItemView.h"

#include <string>

namespace Vorlen::Meta {

void GameResourceItemView::Refresh(const GameResourceItem& item) {
  if (platform::Image* icon = _iconImage.Get()) {
    // Without a data asset the sprite stays null and the image is disabled.
    const platform::Sprite* sprite = _vorlenData != nullptr ? _vorlenData->GetGameResourceIcon(item.Type) : nullptr;
    icon->SetSprite(sprite);
    icon->SetEnabled(sprite != nullptr);
  }
  if (platform::Text* text = _valueText.Get()) text->SetText(std::to_string(item.Value));
}

}  // namespace Vorlen::Meta
