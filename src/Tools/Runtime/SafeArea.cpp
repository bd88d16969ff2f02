/*
 * Turns the screen's safe area from pixels into panel anchors. Awake settles the panel, then
 * refreshes; Refresh compares the screen's state with the one last recorded and passes only a
 * difference to ApplySafeArea, which applies the conform switches, divides by the screen size and
 * sets the anchors.
 */
#include "Tools/Runtime/SafeArea.h"

#include <charconv>
#include <string>

#include "platform/core/Node.h"
#include "platform/util/Log.h"

namespace Tesk::Tools {
namespace {

// The shortest text that reads back as the same float: "96", "1080", "0.5".
std::string Number(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminator, so the string must end at result.ptr.
  return std::string(buffer, result.ptr);
}

}  // namespace

void SafeArea::Awake() {
  // Comes before Refresh, which records the screen state even without a panel and so would not try
  // again until something changed.
  if (!Panel) Panel = &platform::RectTransform::Of(GetNode());
  Refresh();
}

void SafeArea::Refresh() {
  const platform::Rect area = platform::AppServices::SafeArea();
  const int width = platform::AppServices::ScreenWidth();
  const int height = platform::AppServices::ScreenHeight();
  const Orientation orientation = FromScreen(platform::AppServices::Orientation());
  if (area == _lastSafeArea && width == _lastScreenSize.x && height == _lastScreenSize.y &&
      orientation == _lastOrientation)
    return;
  _lastScreenSize = {width, height};
  _lastOrientation = orientation;
  ApplySafeArea(area, width, height);
}

void SafeArea::ApplySafeArea(platform::Rect area, int screenWidth, int screenHeight) {
  // Stored before the conform switches alter area, because Refresh compares it with the raw one;
  // an adjusted copy could differ on every frame and be reapplied each time.
  _lastSafeArea = area;
  if (!ConformX) {
    area.x = 0;
    area.width = static_cast<float>(screenWidth);
  }
  if (!ConformY) {
    area.y = 0;
    area.height = static_cast<float>(screenHeight);
  }
  if (screenWidth > 0 && screenHeight > 0) {
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    const platform::Vec2 anchorMin{area.x / w, area.y / h};
    // On a screen 2000 high, y = 100 and height = 1800 give vertical anchors 0.05 and 0.95.
    const platform::Vec2 anchorMax{(area.x + area.width) / w, (area.y + area.height) / h};
    if (anchorMin.x >= 0 && anchorMin.y >= 0 && anchorMax.x >= 0 && anchorMax.y >= 0)
      if (platform::RectTransform* panel = Panel.Get()) panel->SetAnchors(anchorMin, anchorMax);
  }
  if (Logging)
    platform::Log::Info("New safe area applied to " + GetNode().Name() + ": x=" + Number(area.x) + ", y=" + Number(area.y) +
                        ", w=" + Number(area.width) + ", h=" + Number(area.height) + " on full extents w=" +
                        std::to_string(screenWidth) + ", h=" + std::to_string(screenHeight));
}

SafeArea::Orientation SafeArea::FromScreen(platform::ScreenOrientation orientation) {
  switch (orientation) {
    case platform::ScreenOrientation::Portrait:
      return Orientation::Portrait;
    case platform::ScreenOrientation::PortraitUpsideDown:
      return Orientation::PortraitUpsideDown;
    case platform::ScreenOrientation::LandscapeLeft:
      return Orientation::LandscapeLeft;
    case platform::ScreenOrientation::LandscapeRight:
      return Orientation::LandscapeRight;
  }
  // Values outside the four cases end here, still distinct from the initial AutoRotation.
  return Orientation::Unknown;
}

}  // namespace Tesk::Tools
