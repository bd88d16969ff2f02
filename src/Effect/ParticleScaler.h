#pragma once
// Scales a particle system to a UI rectangle: at 120 x 120 canvas units the particles have
// scale 1, and they grow and shrink with the rectangle, per axis. Applied each time the
// component is enabled.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene2d/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

class ParticleScaler : public platform::Component {
 public:
  static constexpr float baseWidth = 120;
  static constexpr float baseHeight = 120;

  // Scene data.
  platform::Handle<platform::ParticleSystem> particleSystem;
  platform::Handle<platform::RectTransform> itemTransform;

  // Sets the particle system's local scale from the rectangle's size; without either part,
  // nothing.
  void AdjustParticleScale();
  static float CalculateScaleFactor(float dimension, float baseDimension) { return dimension / baseDimension; }

 protected:
  void OnEnable() override { AdjustParticleScale(); }
};
