#pragma once
// Fires a response bound in the scene InitialTime seconds after the component starts, then
// another one every PollTime seconds (game time both), for as long as its node stays active.
//
// The timer is a task of the component, begun when the component starts and ended for good
// when its node is deactivated or destroyed (disabling the component alone does not stop it);
// it is not begun again later. PollTime of 0 or less means no repetition. Each wait lasts at
// least one frame, so a PollTime set to 0 or less while the timer runs fires once a frame
// instead of spinning inside one.
#include "StateChannels/InspectorEvent.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace Tesk::Tools {

class TimeIntervalEventTrigger : public platform::Component {
 public:
  // Seconds from the start to the first event.
  float InitialTime = 0;
  // Seconds between the later events; 0 or less for none.
  float PollTime = 0;
  InspectorEvent<> OnInitialEvent;
  InspectorEvent<> OnPollEvent;

  bool IsRunning() const { return _routine.IsRunning(); }

 protected:
  void Start() override;

 private:
  platform::Task<> Run(platform::CancellationToken token);

  platform::Task<> _routine;
};

}  // namespace Tesk::Tools
