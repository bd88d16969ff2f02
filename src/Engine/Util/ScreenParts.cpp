/*
 * Builds the nodes and UI components that hand-laid pages share. An element function creates and
 * places a node, then AddLabel or AddPicture puts the visible component on it. Both switch off
 * raycast targeting, so decoration does not take a touch meant for something else.
 */
#include "Engine/Util/ScreenParts.h"

#include "platform/ui/RectTransform.h"

namespace Tesk::Engine {

using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::Vec2;

Node& PinnedElement(Node& parent, const char* name, Vec2 anchor, Vec2 size) {
  Node* node = parent.CreateChild(name);
  auto& rect = RectTransform::Of(*node);
  // With both anchors on one point the size delta is the full size, so a change of the parent
  // moves the element without resizing it.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta(size);
  return *node;
}

Node& StretchedElement(Node& parent, const char* name) {
  Node* node = parent.CreateChild(name);
  auto& rect = RectTransform::Of(*node);
  rect.SetAnchors({0, 0}, {1, 1});
  // With anchors at opposite corners the size delta is added to the parent's size, so zero means
  // an exact fit.
  rect.SetSizeDelta({0, 0});
  return *node;
}

platform::Text& AddLabel(Node& node, const std::string& text, float size, Color colour, bool bold) {
  auto& label = node.AddComponent<platform::Text>();
  label.SetText(text);
  label.FontSize = size;
  label.Bold = bold;
  label.Alignment = platform::TextAnchor::MiddleCenter;
  label.WordWrapping = false;
  label.RaycastTarget = false;
  label.SetColor(colour);
  return label;
}

platform::Image& AddPicture(Node& node, const platform::Sprite* sprite, Color colour) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(sprite);
  image.SetColor(colour);
  image.RaycastTarget = false;
  return image;
}

const platform::Sprite& GameIconSprite() {
  // Built on the first call and then kept, so callers can pass its address to AddPicture without
  // owning the sprite.
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "GameIcon";
    s.Kind = platform::SpriteKind::Emoji;
    s.Shape = platform::SpriteShape::Circle;
    s.PixelSize = {256, 256};
    s.Fill = Color::FromRgba8(64, 74, 108);
    s.Glyph = "\xF0\x9F\x8E\x92";  // backpack
    s.GlyphScale = 0.62f;
    return s;
  }();
  return sprite;
}

}  // namespace Tesk::Engine
