/*
 * Pushes the fade's textures, colour and range into one material, which each path reaches through
 * FadeMaterial().
 */
#include "FadeSystem/FadeImage.h"

namespace Tesk::Tools {

platform::Material& FadeImage::FadeMaterial() {
  // Read before InstanceMaterial(), which may create the copy and so make this test true for an
  // image that had no material.
  const bool own = HasInstanceMaterial() || GetMaterial() != nullptr;
  platform::Material& material = InstanceMaterial();
  if (!own) material.Shader = Shader;
  return material;
}

void FadeImage::Awake() {
  platform::Image::Awake();
  UpdateTexture(_maskTexture, _loadTexture);
}

void FadeImage::Start() { UpdateTexture(_maskTexture, _loadTexture); }

void FadeImage::UpdateTexture(const platform::Sprite* mask, const platform::Sprite* load) {
  platform::Material& material = FadeMaterial();
  material.SetTexture("_MaskTex", mask);
  material.SetTexture("_LoadTex", load);
  material.SetColor("_Color", GetColor());
}

void FadeImage::SetRange(float range) {
  _cutoutRange = range;
  SetEnabled(true);
  // The value is inverted: range 0.25 gives 0.75.
  FadeMaterial().SetFloat("_Range", 1 - range);
  if (range <= 0) SetEnabled(false);
}

}  // namespace Tesk::Tools
