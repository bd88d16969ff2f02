#pragma once
// The gauges above a unit: the HP and mana bars (nodes scaled along x, 1 = full) and the shield
// badge with its number. The agent redraws them from its unit's observables.
//
//   HP bar      x = hp / maxHp, not capped; 0 when hp <= 0
//   mana bar    x = min(remainMana / maxMana, 1); 0 when maxMana <= 0
//   shield      badge shown while shield > 0, its text the number
//
// Showing the mana bar at all goes through a boolean splitter whose two responses the scene
// binds. Every part is optional.
#include "Core/Battle/Unit/IUnitStatusView.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace platform {
class Node;
}

namespace Vorlen::Core {

class UnitStatusUIView : public platform::Component, public IUnitStatusView {
 public:
  // Scene data.
  platform::Handle<platform::Node> _gaugeView;
  platform::Handle<platform::Node> _hpGauge;
  platform::Handle<platform::Node> _manaGauge;
  platform::Handle<platform::Node> _shieldView;
  platform::Handle<platform::Text> _shieldText;
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _manaGaugeActive;

  void ActiveGaugeView(bool active) override;
  void ActiveManaGaugeView(bool active) override;
  void RefreshHpGauge(int hp, int maxHp) override;
  void RefreshManaGauge(int remainMana, int maxMana) override;
  void RefreshShieldView(int shield) override;

  // The bar lengths drawn for these values (1 = full).
  static float HpFill(int hp, int maxHp);
  static float ManaFill(int remainMana, int maxMana);
};

}  // namespace Vorlen::Core
