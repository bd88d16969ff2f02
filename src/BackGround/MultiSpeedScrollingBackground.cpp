/*
 * Scrolls by reading each layer's current texture offset, adding this frame's step and writing it
 * back, so the movement builds up in the material.
 */
#include "BackGround/MultiSpeedScrollingBackground.h"

#include "platform/core/Time.h"

void MultiSpeedScrollingBackground::Update() {
  const float dt = platform::Time::DeltaTime();
  for (SpriteSpeedPair& layer : layers) {
    platform::SpriteRenderer* renderer = layer.spriteLayer.Get();
    if (renderer == nullptr) continue;
    platform::Vec2 offset = renderer->Material.GetTextureOffset("_MainTex");
    // At speed 0.5, a frame of 0.02 seconds adds 0.01.
    offset.x += layer.speed * dt;
    renderer->Material.SetTextureOffset("_MainTex", offset);
  }
}
