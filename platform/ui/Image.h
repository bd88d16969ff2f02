#pragma once
// A sprite drawn over the element's rectangle.
//
//   Simple   the sprite stretched over the rectangle (fitted inside it, aligned by the pivot,
//            with PreserveAspect)
//   Sliced   nine pieces: the sprite's borders (pixels, one canvas unit each at multiplier 1)
//            keep their size, the edges and centre stretch; borders wider than the rectangle
//            shrink in proportion
//   Filled   a part of the sprite, FillAmount in [0, 1]:
//              Horizontal  from the left (origin 0) or the right (1)
//              Vertical    from the bottom (0) or the top (1)
//              Radial360   a sweep around the centre starting at the bottom (0), right (1),
//                          top (2) or left (3), clockwise or not. The backend maps a texture
//                          rectangle onto each quad, so a partly swept quarter stretches the
//                          texture over its triangle: exact for flat colours and shades, close
//                          for pictures.
// Without a sprite the element is a flat tint of its colour.
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"

namespace platform {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// One quad of an image's mesh, in the element's local space, with its texture rectangle.
struct ImagePiece {
  Quad Corners;
  Rect Uv;
};

class Image : public Graphic, public ILayoutElement {
 public:
  ImageType Type = ImageType::Simple;
  FillMethod Method = FillMethod::Horizontal;
  int FillOrigin = 0;
  float FillAmount = 1;
  bool FillClockwise = true;
  bool FillCenter = true;
  bool PreserveAspect = false;
  // Sprite pixels per canvas unit for the borders and the native size.
  float PixelsPerUnitMultiplier = 1;

  const Sprite* GetSprite() const { return _sprite; }
  void SetSprite(const Sprite* sprite) { _sprite = sprite; }
  // Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  // The quads the image draws, in local space.
  void BuildMesh(std::vector<ImagePiece>& out);
  static void BuildRadialFill(const Rect& rect, float amount, int origin, bool clockwise,
                              std::vector<ImagePiece>& out);

  void Draw(UIDrawContext& context) override;
  float LayoutValue(LayoutProperty property) const override;

 private:
  Rect DrawingRect();
  void BuildSliced(const Rect& r, std::vector<ImagePiece>& out) const;
  void BuildFilled(const Rect& r, std::vector<ImagePiece>& out) const;

  const Sprite* _sprite = nullptr;
};

}  // namespace platform
