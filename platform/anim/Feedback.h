#pragma once
// One step of a feedback sequence: something that happens to a target for a while after a
// delay (a punch of its scale, a shake, a move, a colour flash) or at one moment (a haptic
// pulse, a sound). A FeedbackPlayer runs a list of them; each kind is a class deriving from this
// one (Feedbacks.h).
//
// The player calls, for each active feedback of a play:
//   Begin(target)   once its delay has passed: it takes its start values
//   Apply(p)        every update while it runs, p from 0 to 1 over Duration (a Duration of 0
//                   gets Apply(1) at once)
//   Finish()        after the Apply(1): it settles on its end state
//   Interrupt()     instead of the rest when the play is stopped: transient effects put the
//                   target back as they found it
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace platform {

class FeedbackPlayer;

class Feedback {
 public:
  virtual ~Feedback() = default;

  std::string Label;
  bool Active = true;
  float Delay = 0;     // seconds after the play starts
  float Duration = 0;  // seconds
  // What it acts on; the player's own node when unset.
  Handle<Node> Target;

  // The kind's name, for logs and lists ("ScalePunch").
  virtual const char* Kind() const = 0;
  float EndTime() const { return Delay + Duration; }

  bool IsRunning() const { return _phase == Phase::Running; }
  bool IsDone() const { return _phase == Phase::Done; }

 protected:
  virtual void Begin(Node& target) {}
  virtual void Apply(float progress) {}
  virtual void Finish() {}
  virtual void Interrupt() {}

  // The node Begin was given, while it lives.
  Node* CurrentTarget() const { return _current.Get(); }

 private:
  friend class FeedbackPlayer;
  enum class Phase { Waiting, Running, Done };
  Phase _phase = Phase::Waiting;
  Handle<Node> _current;
};

}  // namespace platform
