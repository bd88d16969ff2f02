#pragma once
// A texture drawn over the element's rectangle through a texture rectangle: UvRect picks (and,
// moved each frame, scrolls) the part of the texture shown. Without a texture it is a flat tint.
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
 public:
  Rect UvRect{0, 0, 1, 1};

  const Sprite* GetTexture() const { return _texture; }
  void SetTexture(const Sprite* texture) { _texture = texture; }

  void Draw(UIDrawContext& context) override;

 private:
  const Sprite* _texture = nullptr;
};

}  // namespace platform
