/*
 * Runs a set of timed effects against one clock. Play fills _inPlay, and Tick takes its entries
 * from Waiting through Running to Done by comparing the elapsed time with their delay and
 * duration. Callbacks can re-enter the player, so Play and Stop bump _playSerial, and a Tick that
 * finds the serial changed gives up rather than touch the newer play.
 */
#include "platform/anim/FeedbackPlayer.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Frame deltas are floats: a moment this close ahead counts as reached, so a feedback due at
// 0.5 s starts on frame 30 at 60 frames per second.
constexpr double kEpsilon = 1e-5;
}  // namespace

float FeedbackPlayer::TotalDuration() const {
  float end = 0;
  for (auto& f : _feedbacks)
    if (f->Active) end = std::max(end, f->EndTime());
  return InitialDelay + end;
}

void FeedbackPlayer::RemoveFeedback(size_t index) {
  if (index >= _feedbacks.size()) return;
  std::shared_ptr<Feedback> f = _feedbacks[index];
  _feedbacks.erase(_feedbacks.begin() + static_cast<std::ptrdiff_t>(index));
  auto it = std::find(_inPlay.begin(), _inPlay.end(), f);
  if (it == _inPlay.end()) return;
  _inPlay.erase(it);
  if (f->_phase == Feedback::Phase::Running) f->Interrupt();
  // A Tick in progress may still hold this feedback in its snapshot; Done makes it skip the entry.
  f->_phase = Feedback::Phase::Done;
}

void FeedbackPlayer::Play() {
  if (_playing) Stop();
  const uint64_t serial = ++_playSerial;
  _inPlay.clear();
  for (auto& f : _feedbacks) {
    if (!f->Active) continue;
    f->_phase = Feedback::Phase::Waiting;
    f->_current.Reset();
    _inPlay.push_back(f);
  }
  _playing = true;
  _elapsed = 0;
  _playFrame = Time::FrameCount();
  OnPlay.Invoke();
  // An OnPlay callback may have stopped or restarted the player, in which case this play must not
  // tick.
  if (serial == _playSerial) Tick();
}

void FeedbackPlayer::Stop() {
  if (!_playing) return;
  ++_playSerial;
  _playing = false;
  std::vector<std::shared_ptr<Feedback>> stopped = std::move(_inPlay);
  _inPlay.clear();
  for (auto& f : stopped) {
    if (f->_phase == Feedback::Phase::Running) f->Interrupt();
    f->_phase = Feedback::Phase::Done;
  }
}

void FeedbackPlayer::OnDisable() { Stop(); }

void FeedbackPlayer::Update() {
  // The frame that called Play is skipped, since its delta covers time before the play began.
  if (!_playing || Time::FrameCount() == _playFrame) return;
  Advance(PauseWithGame ? Time::DeltaTime() : Time::UnscaledDeltaTime());
}

void FeedbackPlayer::Advance(float seconds) {
  if (!_playing) return;
  _elapsed += std::max(seconds, 0.f);
  Tick();
}

void FeedbackPlayer::Tick() {
  const uint64_t serial = _playSerial;
  const double t = _elapsed - InitialDelay;
  // A snapshot: a feedback's callback may remove feedbacks or restart the player.
  std::vector<std::shared_ptr<Feedback>> feedbacks = _inPlay;
  bool allDone = true;
  for (auto& f : feedbacks) {
    if (f->_phase == Feedback::Phase::Done) continue;
    if (f->_phase == Feedback::Phase::Waiting) {
      if (t + kEpsilon < f->Delay) {
        allDone = false;
        continue;
      }
      // An unset target means the player's own node. One that was set and has died still has a raw
      // pointer, and must not fall back to that node.
      Node* target = f->Target ? f->Target.Get() : (f->Target.RawPointer() == nullptr ? &GetNode() : nullptr);
      if (target == nullptr) {
        // Its target is gone: nothing to act on.
        f->_phase = Feedback::Phase::Done;
        continue;
      }
      f->_current = target;
      f->_phase = Feedback::Phase::Running;
      f->Begin(*target);
      if (serial != _playSerial) return;
    }
    // With Delay 0.5 and Duration 1, t of 0.75 gives p 0.25. A step past the end still runs Begin,
    // Apply(1) and Finish in one tick.
    const bool ended = t + kEpsilon >= static_cast<double>(f->Delay) + f->Duration;
    const float p = ended || f->Duration <= 0 ? 1.f : static_cast<float>((t - f->Delay) / f->Duration);
    f->Apply(std::clamp(p, 0.f, 1.f));
    if (serial != _playSerial) return;
    if (ended) {
      f->_phase = Feedback::Phase::Done;
      f->Finish();
      if (serial != _playSerial) return;
    } else {
      allDone = false;
    }
  }
  if (allDone) {
    // The state is cleared before OnComplete so that a callback can call Play again. A play with
    // no active feedbacks also ends here, inside Play.
    _playing = false;
    _inPlay.clear();
    OnComplete.Invoke();
  }
}

}  // namespace platform
