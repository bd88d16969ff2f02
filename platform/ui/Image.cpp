/*
 * Turns an image's settings into textured quads in local space and draws them. Draw calls
 * BuildMesh, which fits the rectangle with DrawingRect and then emits one quad or hands over to
 * the sliced or filled builder. LayoutValue and SetNativeSize work apart from the mesh and derive
 * sizes from the sprite's pixels divided by the multiplier. The sprite is a borrowed pointer that
 * must stay valid while it is set.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;

// Corners run from the minimum corner up the left side, across the top and down the right.
Quad CornersOf(const Rect& r) {
  return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.yMin()}};
}

// With y up, clockwise turns the bottom direction (0, -1) into the left one (-1, 0).
Vec2 RotateQuarter(Vec2 d, bool clockwise) { return clockwise ? Vec2{d.y, -d.x} : Vec2{-d.y, d.x}; }

// Values other than 1, 2 and 3 count as the bottom.
Vec2 OriginDirection(int origin) {
  switch (origin) {
    case 1: return {1, 0};
    case 2: return {0, 1};
    case 3: return {-1, 0};
    default: return {0, -1};
  }
}

}  // namespace

void Image::SetNativeSize() {
  if (_sprite == nullptr) return;
  float m = PixelsPerUnitMultiplier > 0 ? PixelsPerUnitMultiplier : 1;
  RectTransform& rect = GetRectTransform();
  // Bringing the anchors together makes the size delta the whole size, even for a rectangle that
  // was stretched before.
  rect.SetAnchorMax(rect.AnchorMin());
  rect.SetSizeDelta(_sprite->PixelSize / m);
}

Rect Image::DrawingRect() {
  RectTransform& rt = GetRectTransform();
  Rect r = rt.GetRect();
  // Sizes of zero or less leave here, before the ratios divide by them. Sliced images ignore
  // PreserveAspect.
  if (!PreserveAspect || _sprite == nullptr || _sprite->PixelSize.x <= 0 || _sprite->PixelSize.y <= 0 ||
      r.width <= 0 || r.height <= 0 || Type == ImageType::Sliced)
    return r;
  float spriteRatio = _sprite->PixelSize.x / _sprite->PixelSize.y;
  float rectRatio = r.width / r.height;
  Vec2 pivot = rt.Pivot();
  // The rectangle is too wide for the sprite, so the width shrinks and the pivot splits the spare
  // space. A square sprite in 200 x 100 becomes 100 wide, moved by 50 at pivot 0.5.
  if (rectRatio > spriteRatio) {
    float width = r.height * spriteRatio;
    r.x += (r.width - width) * pivot.x;
    r.width = width;
  } else {
    float height = r.width / spriteRatio;
    r.y += (r.height - height) * pivot.y;
    r.height = height;
  }
  return r;
}

void Image::BuildMesh(std::vector<ImagePiece>& out) {
  out.clear();
  Rect r = DrawingRect();
  if (r.width <= 0 || r.height <= 0) return;
  switch (Type) {
    case ImageType::Simple: out.push_back({CornersOf(r), Rect{0, 0, 1, 1}}); break;
    case ImageType::Sliced: BuildSliced(r, out); break;
    case ImageType::Filled: BuildFilled(r, out); break;
  }
}

void Image::BuildSliced(const Rect& r, std::vector<ImagePiece>& out) const {
  const Sprite* s = _sprite;
  bool hasBorder = s != nullptr && (s->BorderLeft > 0 || s->BorderRight > 0 || s->BorderTop > 0 || s->BorderBottom > 0);
  if (!hasBorder || s->PixelSize.x <= 0 || s->PixelSize.y <= 0) {
    out.push_back({CornersOf(r), Rect{0, 0, 1, 1}});
    return;
  }
  float m = PixelsPerUnitMultiplier > 0 ? PixelsPerUnitMultiplier : 1;
  float left = s->BorderLeft / m, right = s->BorderRight / m, bottom = s->BorderBottom / m, top = s->BorderTop / m;
  // Opposite borders that do not fit shrink together, or the cut lines below would cross. Borders
  // 30 and 10 in a width of 20 become 15 and 5, leaving no middle column.
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  // Texture cuts use the sprite's own border pixels, not the scaled ones, so a shrunken border
  // still shows its full artwork.
  const float us[4] = {0, s->BorderLeft / s->PixelSize.x, 1 - s->BorderRight / s->PixelSize.x, 1};
  const float vs[4] = {0, s->BorderBottom / s->PixelSize.y, 1 - s->BorderTop / s->PixelSize.y, 1};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (!FillCenter && row == 1 && col == 1) continue;
      Rect piece = Rect::MinMax(xs[col], ys[row], xs[col + 1], ys[row + 1]);
      if (piece.width <= 0 || piece.height <= 0) continue;
      out.push_back({CornersOf(piece), Rect::MinMax(us[col], vs[row], us[col + 1], vs[row + 1])});
    }
  }
}

void Image::BuildFilled(const Rect& r, std::vector<ImagePiece>& out) const {
  float t = std::clamp(FillAmount, 0.f, 1.f);
  if (t <= 0) return;
  if (Method == FillMethod::Radial360) {
    BuildRadialFill(r, t, FillOrigin, FillClockwise, out);
    return;
  }
  Rect piece = r;
  Rect uv{0, 0, 1, 1};
  bool fromEnd = FillOrigin == 1;
  if (Method == FillMethod::Horizontal) {
    // Quad and texture are cut by the same fraction, so the sprite is uncovered rather than
    // squeezed. At 0.25 from the right on a width of 100, the quad starts at 75 and the texture at
    // 0.75.
    piece.width = r.width * t;
    uv.width = t;
    if (fromEnd) {
      piece.x = r.xMax() - piece.width;
      uv.x = 1 - t;
    }
  } else {
    piece.height = r.height * t;
    uv.height = t;
    if (fromEnd) {
      piece.y = r.yMax() - piece.height;
      uv.y = 1 - t;
    }
  }
  out.push_back({CornersOf(piece), uv});
}

void Image::BuildRadialFill(const Rect& r, float amount, int origin, bool clockwise, std::vector<ImagePiece>& out) {
  float t = std::clamp(amount, 0.f, 1.f);
  Vec2 centre = r.center();
  Vec2 half{r.width / 2, r.height / 2};
  Vec2 dir = OriginDirection(origin);
  for (int k = 0; k < 4; ++k) {
    Vec2 next = RotateQuarter(dir, clockwise);
    // The share of quarter k that is swept: an amount of 0.6 gives 1, 1, 0.4 and 0 for the four
    // quarters.
    float f = std::clamp(t * 4 - static_cast<float>(k), 0.f, 1.f);
    // Scaling by the half size makes the unit square's corner the rectangle's corner, so half a
    // quarter ends exactly there whatever the proportions.
    Vec2 a = Vec2::Scale(dir, half), b = Vec2::Scale(next, half);
    dir = next;
    if (f <= 0) continue;
    // In the quarter's own unit square (u along a, v along b), the sweep covers the angle
    // f x 90 degrees from the u axis.
    auto at = [&](float u, float v) { return centre + a * u + b * v; };
    float phi = f * kPi / 2;
    Quad q;
    if (f >= 1) {
      q = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
    } else if (phi <= kPi / 4) {
      // Up to 45 degrees the sweep's edge leaves through the side u = 1, which gives a triangle.
      // The exit point is repeated because a piece needs four corners.
      Vec2 exit = at(1, std::tan(phi));
      q = {at(0, 0), at(1, 0), exit, exit};
    } else {
      // Past 45 degrees it leaves through v = 1 instead: at f = 0.75 the angle is 67.5 degrees and
      // u is tan(22.5) = 0.41.
      q = {at(0, 0), at(1, 0), at(1, 1), at(std::tan(kPi / 2 - phi), 1)};
    }
    // Bounds of the whole quarter, since a + b leads from the centre to the rectangle's corner.
    // Partly swept quarters use the same bounds.
    Vec2 lo{std::min(centre.x, centre.x + a.x + b.x), std::min(centre.y, centre.y + a.y + b.y)};
    Vec2 hi{std::max(centre.x, centre.x + a.x + b.x), std::max(centre.y, centre.y + a.y + b.y)};
    // Callers can come here directly, without the empty-rectangle check in BuildMesh, so the
    // division needs its own guard.
    Rect uv = r.width > 0 && r.height > 0
                  ? Rect::MinMax((lo.x - r.x) / r.width, (lo.y - r.y) / r.height, (hi.x - r.x) / r.width, (hi.y - r.y) / r.height)
                  : Rect{0, 0, 1, 1};
    out.push_back({q, uv});
  }
}

void Image::Draw(UIDrawContext& context) {
  // All images share this list, so draws must run one after another on one thread.
  static std::vector<ImagePiece> pieces;  // kept between draws: no allocation per image per frame
  BuildMesh(pieces);
  Color tint = FinalColor(context);
  for (auto& p : pieces) DrawLocalQuad(context, _sprite, p.Corners, p.Uv, tint);
}

float Image::LayoutValue(LayoutProperty property) const {
  if (_sprite == nullptr) {
    return property == LayoutProperty::FlexibleWidth || property == LayoutProperty::FlexibleHeight ? -1.f : 0.f;
  }
  float m = PixelsPerUnitMultiplier > 0 ? PixelsPerUnitMultiplier : 1;
  switch (property) {
    case LayoutProperty::MinWidth: return 0;
    case LayoutProperty::MinHeight: return 0;
    case LayoutProperty::PreferredWidth:
      // A sliced image asks only for room for its borders, as its centre can stretch: borders of
      // 12 and 12 at multiplier 2 prefer 12.
      return Type == ImageType::Sliced ? (_sprite->BorderLeft + _sprite->BorderRight) / m : _sprite->PixelSize.x / m;
    case LayoutProperty::PreferredHeight:
      return Type == ImageType::Sliced ? (_sprite->BorderBottom + _sprite->BorderTop) / m : _sprite->PixelSize.y / m;
    default: return -1;
  }
}

}  // namespace platform
