#pragma once
// The count before a battle: activated by the battle button, it shows 3, 2, 1, a second each of
// game time (so it stands still while the game is paused), then raises the mode change that
// starts the battle, once, and switches itself off.
#include "StateChannels/GameEventBase.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class BattleCountdown : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::Text> _countText;
  Tesk::Tools::GameEventBase<>* _changeGameModeEvent = nullptr;
  // Whole seconds counted down.
  int _seconds = 3;

  // Seconds of game time left.
  float RemainTime() const { return _remain; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowCount();

  float _remain = 0;
};

}  // namespace Vorlen::Core
