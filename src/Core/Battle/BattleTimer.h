#pragma once
// The countdown of one battle: MainBattleTime (45) seconds of scaled game time, shown as mm:ss.
// The display runs the first 30 seconds down to 00:00, then shows the last
// MainBattleEmergencyTime (15) seconds counting down again, which is the emergency phase the
// battle starts. When the time runs out the end flag turns true, which ends the battle as a loss.
//
//   ResetTimer   default colour, "00:30", the timer's node active, end flag false
//   StartTimer   remaining time 45, then once per frame: show, then take the frame's time off,
//                until the time is gone or the end flag is true; then the end flag is set true
//   StopTimer    end flag true; the loop ends at its next frame and the remaining time keeps
//                the value the run reads afterwards
//   disabling    end flag true, and the loop ends at once
//
// Each frame's text is computed before that frame's time is taken off, so the first frame after
// a start still reads 00:30. A frame longer than the time left ends the loop with a negative
// remaining time.
//
// A start or a stop supersedes the loop running before it: an older loop ends at its next frame
// without touching the end flag. So a stop and a reset in one frame followed by a start leave one
// loop counting, never two taking each frame's time off twice, and an older loop can't set the
// flag of the new countdown.
#include <cstdint>
#include <string>

#include "StateChannels/InspectorEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "platform/ui/Text.h"
#include "platform/util/Math.h"
#include "platform/util/ReactiveProperty.h"

namespace Vorlen::Core {

class BattleTimer : public platform::Component {
 public:
  // Scene data.
  // True while the timer is stopped or after it ran out; shared with the battle.
  Tesk::Tools::RuntimeVariableBool* _isTimerEnd = nullptr;
  platform::Text* _timerText = nullptr;
  platform::Color _defaultTextColor = platform::Color::White();
  // Invoked by the battle when the emergency phase starts.
  Tesk::Tools::InspectorEvent<> EmegencyTimeEvent;

  void ResetTimer();
  void StartTimer();
  void StopTimer();

  // Seconds left; keeps its last value after the timer ended or was stopped.
  float RemainTime() const { return _remainTime.Value(); }
  // Told of every change of the remaining time, once per running frame.
  platform::ReactiveProperty<float>& RemainTimeObservable() { return _remainTime; }
  bool IsTimerEnd() const;

  // The mm:ss text for a number of seconds to show: rounded to the nearest millisecond, then the
  // fraction of a second dropped.
  static std::string FormatTime(float seconds);
  // What the display reads with this many seconds left: the seconds above the emergency
  // phase while there are any, else the seconds of the emergency phase itself.
  static std::string DisplayText(float remainTime);

 protected:
  void OnDisable() override;

 private:
  platform::Task<> RefreshLoop(uint64_t generation);
  void SetTimerEnd(bool value);
  void ShowText(const std::string& text);

  platform::ReactiveProperty<float> _remainTime{0.f};
  // Bumped by every start and stop; a loop whose number is no longer current ends.
  uint64_t _generation = 0;
  // Stands in for the shared flag when the scene set none.
  bool _timerEndFallback = true;
};

}  // namespace Vorlen::Core
