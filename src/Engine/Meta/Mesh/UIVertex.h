#pragma once
// One vertex of a canvas element's mesh: a position, a normal, a tangent, a colour and four
// texture-coordinate channels of four components each. Mesh effects read and rewrite these;
// shaders that want extra per-vertex data (a second texture's coordinates, a blend weight) read
// it from channels 1 to 3.
#include <array>

#include "StateChannels/ValueTypes.h"
#include "platform/util/Math.h"

namespace Tesk::Engine::Meta {

struct UIVertex {
  platform::Vec3 Position;
  platform::Vec3 Normal{0, 0, -1};
  Tools::Vector4 Tangent{1, 0, 0, -1};
  platform::Color Color = platform::Color::White();
  std::array<Tools::Vector4, 4> Uv{};

  bool operator==(const UIVertex&) const = default;
};

}  // namespace Tesk::Engine::Meta
