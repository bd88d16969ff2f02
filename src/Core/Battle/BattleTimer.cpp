/*
 * Counts a battle down in a coroutine that wakes once per frame and shows the time left.
 * ResetTimer has to run before StartTimer, because the loop is entered only while the end flag is
 * false. The generation number tells a waiting loop that a newer start or stop has replaced it.
 */
#include "Core/Battle/BattleTimer.h"

#include <cmath>
#include <cstdio>

#include "Global/Vorlen.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"

namespace Vorlen::Core {

std::string BattleTimer::FormatTime(float seconds) {
  // Rounding first keeps float error from losing a second: 29.9996 becomes 30000 ms and reads
  // 00:30, while 29.5 reads 00:29.
  long long milliseconds = std::llround(static_cast<double>(seconds) * 1000.0);
  if (milliseconds < 0) milliseconds = 0;
  long long whole = milliseconds / 1000;
  int minutes = static_cast<int>((whole / 60) % 60);
  int secs = static_cast<int>(whole % 60);
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes, secs);
  return text;
}

std::string BattleTimer::DisplayText(float remainTime) {
  // With 45 seconds left this is 30; at exactly 15 it is 0, so the display jumps to 00:15.
  float aboveEmergency = remainTime - static_cast<float>(MainBattleEmergencyTime);
  return FormatTime(aboveEmergency > 0 ? aboveEmergency : remainTime);
}

bool BattleTimer::IsTimerEnd() const { return _isTimerEnd != nullptr ? _isTimerEnd->Value() : _timerEndFallback; }

void BattleTimer::SetTimerEnd(bool value) {
  _timerEndFallback = value;
  if (_isTimerEnd != nullptr) _isTimerEnd->SetValue(value);
}

void BattleTimer::ShowText(const std::string& text) {
  if (_timerText != nullptr) _timerText->SetText(text);
}

void BattleTimer::ResetTimer() {
  if (_timerText != nullptr) _timerText->SetColor(_defaultTextColor);
  ShowText(FormatTime(static_cast<float>(MainBattleTime - MainBattleEmergencyTime)));
  GetNode().SetActive(true);
  SetTimerEnd(false);
}

void BattleTimer::StartTimer() {
  ++_generation;
  platform::Forget(RefreshLoop(_generation));
}

void BattleTimer::StopTimer() {
  ++_generation;
  SetTimerEnd(true);
}

void BattleTimer::OnDisable() { SetTimerEnd(true); }

platform::Task<> BattleTimer::RefreshLoop(uint64_t generation) {
  _remainTime.SetValue(static_cast<float>(MainBattleTime));
  // Disabling or destroying the timer destroys this frame at its wait.
  platform::CancellationToken token = GetCancellationTokenOnDisable();
  while (RemainTime() > 0 && !IsTimerEnd()) {
    co_await platform::NextFrame(token);
    // A later start or a stop took over: end without touching the flag or the time.
    if (generation != _generation) co_return;
    // The flag may have turned true during the wait; the last shown text and the remaining time
    // then stay as they are.
    if (IsTimerEnd()) break;
    float remain = RemainTime();
    ShowText(DisplayText(remain));
    _remainTime.SetValue(remain - platform::Time::DeltaTime());
  }
  SetTimerEnd(true);
}

}  // namespace Vorlen::Core
