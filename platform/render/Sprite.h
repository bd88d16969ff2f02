#pragma once
// A sprite is named art from assets/: an emoji glyph on a coloured shape, a procedural rounded
// panel, a flat colour, or a PNG. The UI refers to sprites by pointer; the render backend turns
// each one into a texture the first time it is drawn and keeps it.
#include <string>

#include "platform/util/Math.h"

namespace platform {

enum class SpriteKind { Solid, Panel, Emoji, Png };
enum class SpriteShape { Square, Rounded, Circle };

struct Sprite {
  std::string Name;
  SpriteKind Kind = SpriteKind::Solid;
  // Size in pixels of the source art; the UI stretches it to the element's rect.
  Vec2 PixelSize{64, 64};
  // Nine-slice borders in pixels (left, bottom, right, top) for sliced images.
  float BorderLeft = 0, BorderBottom = 0, BorderRight = 0, BorderTop = 0;
  // Panel and emoji backgrounds.
  SpriteShape Shape = SpriteShape::Square;
  Color Fill = Color::White();
  Color Outline = Color::Clear();
  float OutlineWidth = 0;
  float CornerRadius = 0;  // pixels, for Rounded
  // Emoji: the glyph text drawn over the shape, as a fraction of the sprite's height.
  std::string Glyph;
  float GlyphScale = 0.8f;
  // Png: path under the assets root.
  std::string Path;
  // A counter the backend bumps when it must rebuild the texture (art changed at run time).
  int Revision = 0;
};

}  // namespace platform
