/*
 * Lays out the loading page and drives its bar by elapsed time alone. Build creates the nodes,
 * gives the view handles to the fill and the percentage, and draws the first state. Each Update
 * then adds unscaled time, and Show turns the total into an anchor and a text through ProgressAt.
 */
#include "Engine/Util/LoadingScreen.h"

#include "Engine/Util/ScreenParts.h"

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
    // Borders as wide as the corner radius let sliced drawing stretch only the straight middle, so
    // the ends stay round on a 760-unit bar.
    s.BorderLeft = s.BorderRight = 20;
    s.BorderBottom = s.BorderTop = 20;
    return s;
  }();
  return sprite;
}

}  // namespace

LoadingScreen& LoadingScreen::Build(platform::Node& canvas, const LoadingScreenText& text) {
  Node& screen = StretchedElement(canvas, "Loading screen");
  AddPicture(screen, nullptr, Background);

  Node& icon = PinnedElement(screen, "Icon", {0.5f, 0.64f}, {300, 300});
  AddPicture(icon, &GameIconSprite(), Color::White());
  Node& title = PinnedElement(screen, "Title", {0.5f, 0.5f}, {900, 180});
  AddLabel(title, text.Title, 132, TitleColour, true);

  Node& caption = PinnedElement(screen, "Caption", {0.5f, 0.3f}, {800, 80});
  AddLabel(caption, text.Caption, 48, CaptionColour, false);
  Node& track = PinnedElement(screen, "Bar", {0.5f, 0.25f}, {760, 40});
  auto& trackImage = AddPicture(track, &RoundedBar(), TrackColour);
  trackImage.Type = platform::ImageType::Sliced;
  // The filled part is a rounded bar of its own, so both of its ends stay round as it grows.
  Node& fillNode = StretchedElement(track, "Fill");
  AddPicture(fillNode, &RoundedBar(), FillColour).Type = platform::ImageType::Sliced;
  Node& percent = PinnedElement(screen, "Percent", {0.5f, 0.2f}, {300, 70});
  auto& percentText = AddLabel(percent, "", 44, CaptionColour, true);

  auto& view = screen.AddComponent<LoadingScreen>();
  view._fill = &RectTransform::Of(fillNode);
  view._percentText = &percentText;
  // Show skips handles that are not set, so a call made from Awake before the two assignments
  // above draws nothing; this one draws 0%.
  view.Show();
  return view;
}

float LoadingScreen::ProgressAt(float seconds) {
  // The negated comparison also sends NaN to 0.
  if (!(seconds > 0)) return 0;
  if (seconds < ExpectedSeconds) {
    const float t = seconds / ExpectedSeconds;
    // Quadratic ease-out: at 1 s t is 0.5, so progress is 0.9 * 0.75 = 0.675, shown as 67%.
    return FirstStop * (1 - (1 - t) * (1 - t));
  }
  // Begins at FirstStop, where the first curve ends, so the bar does not jump. At 3.5 s the gap of
  // 0.09 has shrunk by a factor of e to about 0.033, giving 0.957.
  return LastStop - (LastStop - FirstStop) * std::exp(-(seconds - ExpectedSeconds) / CreepSeconds);
}

void LoadingScreen::Update() {
  _elapsed += platform::Time::UnscaledDeltaTime();
  Show();
}

void LoadingScreen::Show() {
  const float progress = Progress();
  // Only the right edge moves: at progress 0.5 the fill covers 380 of the track's 760 units.
  if (RectTransform* fill = _fill.Get()) fill->SetAnchorMax({progress, 1});
  if (platform::Text* percent = _percentText.Get())
    percent->SetText(std::to_string(static_cast<int>(std::floor(progress * 100))) + "%");
}

}  // namespace Tesk::Engine
