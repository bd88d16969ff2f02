#pragma once
// An axis-aligned box given by its centre and its half size per axis (the extents).
#include <algorithm>

#include "platform/util/Math.h"

namespace Vorlen {

struct Bounds {
  platform::Vec3 Center;
  platform::Vec3 Extents;

  constexpr Bounds() = default;
  constexpr Bounds(platform::Vec3 center, platform::Vec3 size) : Center(center), Extents(size * 0.5f) {}

  constexpr platform::Vec3 Size() const { return Extents * 2.f; }
  constexpr platform::Vec3 Min() const { return Center - Extents; }
  constexpr platform::Vec3 Max() const { return Center + Extents; }

  // Grows the box to include the point, per axis.
  void Encapsulate(platform::Vec3 point) {
    const platform::Vec3 lo = Min(), hi = Max();
    SetMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
              {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
  }
  void SetMinMax(platform::Vec3 min, platform::Vec3 max) {
    Center = (min + max) * 0.5f;
    Extents = (max - min) * 0.5f;
  }
  // Edges count as inside.
  constexpr bool Contains(platform::Vec3 p) const {
    const platform::Vec3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
};

}  // namespace Vorlen
