#include "platform/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace platform {

float TrackEntry::AnimationTime() const {
  const double d = _animation.Duration;
  if (d <= 0) return 0;
  if (!Loop) return static_cast<float>(std::min(_trackTime, d));
  double t = std::fmod(_trackTime, d);
  // The exact end of a pass shows the end pose, not the start of the next one.
  if (t == 0 && _trackTime > 0) return static_cast<float>(d);
  return static_cast<float>(t);
}

}  // namespace platform
