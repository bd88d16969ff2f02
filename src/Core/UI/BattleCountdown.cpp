/*
 * Restarts the count from _seconds on every enable, then runs it down by frame time until it
 * reaches zero.
 */
#include "Core/UI/BattleCountdown.h"

#include <cmath>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace Vorlen::Core {

void BattleCountdown::OnEnable() {
  _remain = static_cast<float>(_seconds);
  ShowCount();
}

void BattleCountdown::Update() {
  _remain -= platform::Time::DeltaTime();
  if (_remain > 0) {
    ShowCount();
    return;
  }
  if (_changeGameModeEvent != nullptr) _changeGameModeEvent->RaiseEvent();
  GetNode().SetActive(false);
}

void BattleCountdown::ShowCount() {
  // Rounding up keeps 0 off the label: 2.4 seconds left shows 3, 0.1 shows 1.
  if (platform::Text* text = _countText.Get()) text->SetText(std::to_string(static_cast<int>(std::ceil(_remain))));
}

}  // namespace Vorlen::Core
