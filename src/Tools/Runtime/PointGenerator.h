#pragma once
// Picks random points in configured areas around its node: an area at random, then a point
// in it, from the game's one random source (platform::Random).
//
// An area is centred at Position relative to the generator's world position and spans Scale
// along x and z (y is not used); the point answered is (x, 0, z) plus the generator's world
// position. An area with a negative scale spans the same extent with its ends swapped, and the
// draw stays within it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/util/Math.h"

namespace Tesk::Tools {

class PointGenerator : public platform::Component {
 public:
  struct GenerateArea {
    platform::Vec3 Position{0, 0, 0};
    platform::Vec3 Scale{1, 1, 1};
  };

  std::vector<GenerateArea> GenerateAreas;

  // A point in any of the areas.
  platform::Vec3 GeneratePoint() const;
  // A point in one of the first `count` areas (all of them when there are fewer); (0, 0, 0),
  // without drawing, for a count of 0 or less or no areas. Draws the area, then x, then z.
  platform::Vec3 GeneratePointInPartialArea(int count) const;
};

}  // namespace Tesk::Tools
