/*
 * Sets a particle node's x and y scale from a UI rectangle's size: 240 by 60 gives scale 2 by 0.5.
 */
#include "Effect/ParticleScaler.h"

#include "platform/core/Node.h"

void ParticleScaler::AdjustParticleScale() {
  platform::ParticleSystem* particles = particleSystem.Get();
  platform::RectTransform* item = itemTransform.Get();
  if (particles == nullptr || item == nullptr) return;
  const platform::Vec2 size = item->Size();
  particles->GetNode().SetLocalScale({CalculateScaleFactor(size.x, baseWidth), CalculateScaleFactor(size.y, baseHeight)});
}
