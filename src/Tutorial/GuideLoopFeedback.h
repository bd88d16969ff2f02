#pragma once
// The loop step of a guide animation: when the sequence reaches it, it pauses for its Duration
// (the pause, in seconds), then plays the whole sequence again from the start, so a guide
// finger repeats its gesture until someone stops it. The sequence counts as playing through the
// pause.
//
//   auto& loop = finger.Add<GuideLoopFeedback>();
//   loop.Player = &finger;
//   loop.Delay = 1.2f;      // after the gesture
//   loop.Duration = 0.6f;   // the pause before the next round
#include "platform/anim/Feedback.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Object.h"

namespace Vorlen::Tutorial {

class GuideLoopFeedback : public platform::Feedback {
 public:
  GuideLoopFeedback() { Duration = 0.5f; }
  // The sequence this step belongs to.
  platform::Handle<platform::FeedbackPlayer> Player;
  const char* Kind() const override { return "Loop"; }

 protected:
  void Finish() override {
    if (platform::FeedbackPlayer* player = Player.Get()) player->Play();
  }
};

}  // namespace Vorlen::Tutorial
