#pragma once
// The gauges above a unit: HP and mana bars and the shield badge.
namespace Vorlen::Core {

class IUnitStatusView {
 public:
  virtual ~IUnitStatusView() = default;
  virtual void ActiveGaugeView(bool active) = 0;
  virtual void ActiveManaGaugeView(bool active) = 0;
  virtual void RefreshHpGauge(int hp, int maxHp) = 0;
  virtual void RefreshManaGauge(int remainMana, int maxMana) = 0;
  virtual void RefreshShieldView(int shield) = 0;
};

}  // namespace Vorlen::Core
