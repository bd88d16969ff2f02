#include "Engine/Util/LoadingScreen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tesk::Engine {

namespace {

using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::Vec2;

const Color Background = Color::FromRgba8(27, 31, 46);
const Color TitleColour = Color::FromRgba8(250, 240, 222);
const Color CaptionColour = Color::FromRgba8(168, 178, 204);
const Color TrackColour = Color::FromRgba8(52, 59, 82);
const Color FillColour = Color::FromRgba8(255, 194, 71);

// Seconds over which the bar closes most of the gap from FirstStop to LastStop.
constexpr float CreepSeconds = 1.5f;

const platform::Sprite& RoundedBar() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "LoadingBar";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {120, 40};
    s.CornerRadius = 20;
    s.BorderLeft = s.BorderRight = 20;
    s.BorderBottom = s.BorderTop = 20;
    return s;
  }();
  return sprite;
}

const platform::Sprite& BackpackIcon() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "LoadingIcon";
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

// An element pinned to a point of the canvas (fractions of its size), in canvas units.
Node& Element(Node& parent, const char* name, Vec2 anchor, Vec2 size) {
  Node* node = parent.CreateChild(name);
  auto& rect = RectTransform::Of(*node);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta(size);
  return *node;
}

// An element covering its parent.
Node& Stretched(Node& parent, const char* name) {
  Node* node = parent.CreateChild(name);
  auto& rect = RectTransform::Of(*node);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  return *node;
}

platform::Text& Label(Node& node, const std::string& text, float size, Color colour, bool bold) {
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

platform::Image& Panel(Node& node, const platform::Sprite* sprite, Color colour) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(sprite);
  image.SetColor(colour);
  image.RaycastTarget = false;
  return image;
}

}  // namespace

LoadingScreen& LoadingScreen::Build(platform::Node& canvas, const LoadingScreenText& text) {
  Node& screen = Stretched(canvas, "Loading screen");
  Panel(screen, nullptr, Background);

  Node& icon = Element(screen, "Icon", {0.5f, 0.64f}, {300, 300});
  Panel(icon, &BackpackIcon(), Color::White());
  Node& title = Element(screen, "Title", {0.5f, 0.5f}, {900, 180});
  Label(title, text.Title, 132, TitleColour, true);

  Node& caption = Element(screen, "Caption", {0.5f, 0.3f}, {800, 80});
  Label(caption, text.Caption, 48, CaptionColour, false);
  Node& track = Element(screen, "Bar", {0.5f, 0.25f}, {760, 40});
  auto& trackImage = Panel(track, &RoundedBar(), TrackColour);
  trackImage.Type = platform::ImageType::Sliced;
  // The filled part is a rounded bar of its own, so both of its ends stay round as it grows.
  Node& fillNode = Stretched(track, "Fill");
  Panel(fillNode, &RoundedBar(), FillColour).Type = platform::ImageType::Sliced;
  Node& percent = Element(screen, "Percent", {0.5f, 0.2f}, {300, 70});
  auto& percentText = Label(percent, "", 44, CaptionColour, true);

  auto& view = screen.AddComponent<LoadingScreen>();
  view._fill = &RectTransform::Of(fillNode);
  view._percentText = &percentText;
  view.Show();
  return view;
}

float LoadingScreen::ProgressAt(float seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds < ExpectedSeconds) {
    const float t = seconds / ExpectedSeconds;
    return FirstStop * (1 - (1 - t) * (1 - t));
  }
  return LastStop - (LastStop - FirstStop) * std::exp(-(seconds - ExpectedSeconds) / CreepSeconds);
}

void LoadingScreen::Update() {
  _elapsed += platform::Time::UnscaledDeltaTime();
  Show();
}

void LoadingScreen::Show() {
  const float progress = Progress();
  if (RectTransform* fill = _fill.Get()) fill->SetAnchorMax({progress, 1});
  if (platform::Text* percent = _percentText.Get())
    percent->SetText(std::to_string(static_cast<int>(std::floor(progress * 100))) + "%");
}

}  // namespace Tesk::Engine
