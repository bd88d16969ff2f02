#pragma once
// The full-screen graphic of a fade: an image drawn with the "UI/Fade" shader, whose cover is
// driven by one number, the range (0 uncovered, 1 fully covered).
//
// Applying a range stores it, switches the graphic on, hands the shader 1 - range as "_Range",
// and switches the graphic off again when the range is 0 or less, so an idle fade draws
// nothing. The shader covers a pixel where the mask's value ("_MaskTex") reaches "_Range"
// (clamped to [0, 1] when drawn), in "_Color" times the load texture ("_LoadTex"): all of it at
// "_Range" 0, none at 1.
//
// The textures and the colour go to the material when the image wakes and again when it
// starts, so its first drawn frame already has them. The material is the image's own copy (of
// the builder's shared material, if one is set), using "UI/Fade" unless that material names
// another shader.
#include "FadeSystem/IFade.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Tesk::Tools {

class FadeImage : public platform::Image, public IFade {
 public:
  static constexpr const char* Shader = "UI/Fade";

  // Scene data.
  const platform::Sprite* _maskTexture = nullptr;
  const platform::Sprite* _loadTexture = nullptr;

  float Range() const override { return _cutoutRange; }
  void SetRange(float range) override;

  void UpdateTexture(const platform::Sprite* mask, const platform::Sprite* load);

 protected:
  void Awake() override;
  void Start() override;

 private:
  platform::Material& FadeMaterial();

  float _cutoutRange = 0;
};

}  // namespace Tesk::Tools
