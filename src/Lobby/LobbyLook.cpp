/*
 * Creates child nodes or adds components to a given node, and returns what it made so the caller
 * can go on configuring it. The three node builders differ in how they set anchors and pivot;
 * AddButton builds on AddCard, and AddGuideHand on Placed and EmojiSprite. The sprites are statics
 * that live for the whole run, since images refer to them by address.
 */
#include "Lobby/LobbyLook.h"

#include <memory>
#include <vector>

#include "Engine/Util/ScreenParts.h"
#include "Localization/VrLocalizationCanvas.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Lobby::Look {

using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::Sprite;
using platform::Vec2;

const Sprite& CardSprite() {
  static const Sprite sprite = [] {
    Sprite s;
    s.Name = "LobbyCard";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {120, 120};
    s.CornerRadius = 36;
    // The border of 40 is wider than the corner radius of 36, so each rounded corner lies wholly
    // in a part that slicing does not stretch; the middle 40 of the 120 stretches instead.
    s.BorderLeft = s.BorderRight = s.BorderBottom = s.BorderTop = 40;
    return s;
  }();
  return sprite;
}

const Sprite& DiscSprite() {
  static const Sprite sprite = [] {
    Sprite s;
    s.Name = "LobbyDisc";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Circle;
    s.PixelSize = {128, 128};
    return s;
  }();
  return sprite;
}

const Sprite& EmojiSprite(const std::string& name, const std::string& glyph, float glyphScale) {
  // Kept for the whole run: images hold the sprite by address.
  static std::vector<std::unique_ptr<Sprite>> made;
  const std::string fullName = "LobbyEmoji." + name;
  // Only the name is compared: a later call with the same name but another glyph or scale gets the
  // first sprite unchanged. Holding sprites by unique_ptr lets the vector grow without moving
  // them.
  for (const auto& sprite : made)
    if (sprite->Name == fullName) return *sprite;
  auto sprite = std::make_unique<Sprite>();
  sprite->Name = fullName;
  sprite->Kind = platform::SpriteKind::Emoji;
  sprite->Shape = platform::SpriteShape::Square;
  sprite->Fill = Color::Clear();
  sprite->PixelSize = {128, 128};
  sprite->Glyph = glyph;
  sprite->GlyphScale = glyphScale;
  made.push_back(std::move(sprite));
  return *made.back();
}

Node& Placed(Node& parent, const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
  Node* node = parent.CreateChild(name);
  auto& rect = RectTransform::Of(*node);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition(offset);
  rect.SetSizeDelta(size);
  return *node;
}

Node& Spanning(Node& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, float inset) {
  Node* node = parent.CreateChild(name);
  auto& rect = RectTransform::Of(*node);
  rect.SetAnchors(anchorMin, anchorMax);
  rect.SetPivot({0.5f, 0.5f});
  // The delta is relative to the anchored span, so a negative one shrinks it: an inset of 8 in a
  // 250 by 220 button leaves 234 by 204.
  rect.SetSizeDelta({-2 * inset, -2 * inset});
  rect.SetAnchoredPosition({0, 0});
  return *node;
}

Node& EdgeStrip(Node& parent, const std::string& name, bool top, float height) {
  Node* node = parent.CreateChild(name);
  auto& rect = RectTransform::Of(*node);
  const float edge = top ? 1.f : 0.f;
  rect.SetAnchors({0, edge}, {1, edge});
  // With the pivot on the anchored edge the height grows into the parent: a bottom strip of 250
  // covers 0 to 250, where a middle pivot would put half of it outside.
  rect.SetPivot({0.5f, edge});
  rect.SetSizeDelta({0, height});
  rect.SetAnchoredPosition({0, 0});
  return *node;
}

platform::Image& AddCard(Node& node, Color colour, bool takesTouches) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(&CardSprite());
  image.Type = platform::ImageType::Sliced;
  image.SetColor(colour);
  image.RaycastTarget = takesTouches;
  return image;
}

platform::Button& AddButton(Node& node, Color colour) {
  auto& image = AddCard(node, colour);
  auto& button = node.AddComponent<platform::Button>();
  button.SetTargetGraphic(&image);
  return button;
}

platform::Text& AddText(Node& node, const LobbyTexts& texts, const std::string& key, const std::string& text, float size,
                        Color colour, bool bold) {
  auto& label = Tesk::Engine::AddLabel(node, text, size, colour, bold);
  // With either one missing there is no binder, so the label keeps `text` through a language
  // change.
  if (texts.Table != nullptr && !key.empty()) {
    auto& binder = node.AddComponent<Localization::VrLocalizationCanvas>();
    binder._textLabel = &label;
    binder._localizationTable = texts.Table;
    binder._onLanguageChangedEvent = texts.OnLanguageChanged;
    binder._localizationKey = key;
  }
  return label;
}

platform::Node& AddGuideHand(platform::Node& parent, float size, float drop, float bob, float bobSeconds) {
  platform::Node& hand = Placed(parent, "Hand", {0.5f, 0.5f}, {0, -drop}, {size, size});
  auto& picture = hand.AddComponent<platform::Image>();
  picture.SetSprite(&EmojiSprite("Finger", "\xF0\x9F\x91\x86"));  // backhand index pointing up
  picture.RaycastTarget = false;
  auto& bobbing = hand.AddComponent<platform::TweenAnimation>();
  bobbing.Create = [drop, bob, bobSeconds](platform::Node& n) {
    // Each new tween starts from rest: with a drop of 100 and a bob of 20 it swings between -100
    // and -80, and -1 loops means without end.
    n.SetLocalPosition({0, -drop});
    return platform::DOLocalMoveY(&n, -drop + bob, bobSeconds).SetLoops(-1, platform::LoopType::Yoyo);
  };
  return hand;
}

}  // namespace Vorlen::Lobby::Look
