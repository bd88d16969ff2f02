#include "Tools/Runtime/PointGenerator.h"

#include <algorithm>
#include <climits>

#include "platform/core/Node.h"
#include "platform/util/Random.h"

namespace Tesk::Tools {

platform::Vec3 PointGenerator::GeneratePoint() const {
  const size_t areas = std::min<size_t>(GenerateAreas.size(), INT_MAX);
  return GeneratePointInPartialArea(static_cast<int>(areas));
}

platform::Vec3 PointGenerator::GeneratePointInPartialArea(int count) const {
  if (count <= 0 || GenerateAreas.empty()) return {0, 0, 0};
  const int choices = static_cast<int>(std::min<size_t>(static_cast<size_t>(count), GenerateAreas.size()));
  const GenerateArea& area = GenerateAreas[static_cast<size_t>(platform::Random::Range(0, choices))];
  // Decimal draws include both ends and accept them in either order, so a negative scale
  // draws within its span as given.
  const float x = platform::Random::Range(area.Position.x - area.Scale.x * 0.5f, area.Position.x + area.Scale.x * 0.5f);
  const float z = platform::Random::Range(area.Position.z + area.Scale.z * 0.5f, area.Position.z - area.Scale.z * 0.5f);
  const platform::Vec2 origin = GetNode().Position();
  return platform::Vec3(x, 0, z) + platform::Vec3(origin);
}

}  // namespace Tesk::Tools
