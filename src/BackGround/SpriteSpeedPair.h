#pragma once
// One layer of a scrolling background: a sprite renderer and how fast its texture moves.
#include "platform/core/Object.h"
#include "platform/scene2d/SpriteRenderer.h"

struct SpriteSpeedPair {
  platform::Handle<platform::SpriteRenderer> spriteLayer;
  // Horizontal texture offset per second, in texture widths.
  float speed = 0;
};
