#pragma once
// One hit as an attacking item hands it to its unit: which item throws it, the rolled damage and
// the item's critical chance and multiplier. The critical roll is made by CalculateDamage when
// the unit throws, not when the ability fires, so every thrown hit rolls on its own.
#include <string>

namespace Vorlen::Core {

struct DamageData {
  DamageData() = default;
  DamageData(std::string itemEntityId, int damage, float criticalRatio, float criticalDamageRatio)
      : ItemEntityId(std::move(itemEntityId)), Damage(damage), CriticalRatio(criticalRatio), CriticalDamageRatio(criticalDamageRatio) {}

  // Rolls the critical: a uniform draw r in [0, 1]; when CriticalRatio > r the damage is
  // multiplied by CriticalDamageRatio in single precision and rounded up, and the hit is critical.
  void CalculateDamage(int& damage, bool& isCritical) const;

  std::string ItemEntityId;
  int Damage = 0;
  float CriticalRatio = 0;
  float CriticalDamageRatio = 2.0f;
};

}  // namespace Vorlen::Core
