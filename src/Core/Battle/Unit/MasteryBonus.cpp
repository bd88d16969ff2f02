/*
 * Rounds a percentage raise up to a whole amount: 10 raised by 25 % is 12.5, so 13.
 */
#include "Core/Battle/Unit/MasteryBonus.h"

#include <cmath>

namespace Vorlen::Core {

int ScaleByMastery(int value, int percent) {
  const float v = static_cast<float>(value);
  return static_cast<int>(std::ceil(static_cast<float>(percent) / 100.f * v + v));
}

}  // namespace Vorlen::Core
