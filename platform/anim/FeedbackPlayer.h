#pragma once
// Plays a sequence of feedbacks: each starts Delay seconds after Play and runs for its
// Duration, side by side with the others; the sequence plays until the last one has ended.
//
//   auto& buy = offer->AddComponent<FeedbackPlayer>();
//   buy.Add<ScalePunchFeedback>().Punch = {0.3f, 0.3f};
//   buy.Add<HapticFeedback>().Type = HapticType::Light;
//   buy.GetFeedbackOfType<MoveToDestinationFeedback>()->Destination = counter;
//   buy.Play();
//
// Timing: Play starts every feedback whose delay is 0 at once (an instant one, such as a
// haptic, happens inside Play); time then moves on from the first update after Play, by the
// scaled frame time when PauseWithGame is set (so the sequence stands still under a pause hold)
// or the real frame time when not. Playing again restarts the sequence; Stop, or disabling the
// player, interrupts it and puts transient effects back. Feedbacks may be changed between plays
// and while one runs; one added during a play joins the next play.
#include <memory>
#include <vector>

#include "platform/anim/CallbackList.h"
#include "platform/anim/Feedback.h"
#include "platform/core/Component.h"

namespace platform {

class FeedbackPlayer : public Component {
 public:
  bool PauseWithGame = true;
  // Seconds before the whole sequence begins.
  float InitialDelay = 0;

  template <class T>
  T& Add() {
    auto feedback = std::make_shared<T>();
    T& ref = *feedback;
    _feedbacks.push_back(std::move(feedback));
    return ref;
  }
  size_t FeedbackCount() const { return _feedbacks.size(); }
  Feedback* GetFeedback(size_t index) const { return index < _feedbacks.size() ? _feedbacks[index].get() : nullptr; }
  // The n-th feedback of class T (0 is the first), or null.
  template <class T>
  T* GetFeedbackOfType(int n = 0) const {
    for (auto& f : _feedbacks)
      if (auto* t = dynamic_cast<T*>(f.get()))
        if (n-- == 0) return t;
    return nullptr;
  }
  // A feedback removed during a play is interrupted first.
  void RemoveFeedback(size_t index);

  void Play();
  void Stop();
  bool IsPlaying() const { return _playing; }
  // Seconds from Play to the end of the last active feedback.
  float TotalDuration() const;
  double ElapsedTime() const { return _elapsed; }

  // Moves the play on by seconds (Update does it with the frame's delta).
  void Advance(float seconds);

  CallbackList<> OnPlay;
  CallbackList<> OnComplete;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Tick();

  std::vector<std::shared_ptr<Feedback>> _feedbacks;
  std::vector<std::shared_ptr<Feedback>> _inPlay;  // the feedbacks of the current play
  bool _playing = false;
  double _elapsed = 0;
  int64_t _playFrame = -1;
  uint64_t _playSerial = 0;
};

}  // namespace platform
