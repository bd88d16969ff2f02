/*
 * Turns a hit's stored damage into its final damage, with one critical roll per call.
 */
#include "Core/Ability/DamageData.h"

#include <cmath>

#include "platform/util/Random.h"

namespace Vorlen::Core {

void DamageData::CalculateDamage(int& damage, bool& isCritical) const {
  damage = Damage;
  isCritical = false;
  const float roll = platform::Random::Value();
  // Strict, so a ratio of 0 is never critical.
  if (CriticalRatio > roll) {
    // 5 damage at 1.5 is 7.5, so 8.
    damage = static_cast<int>(std::ceil(CriticalDamageRatio * static_cast<float>(Damage)));
    isCritical = true;
  }
}

}  // namespace Vorlen::Core
