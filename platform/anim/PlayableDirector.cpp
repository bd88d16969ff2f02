/*
 * Moves a playhead along a timeline and sends the signals it passes. Update feeds the frame's
 * delta to Advance, which picks the stretch of time covered; SendBetween collects the emitters due
 * in it and Send delivers each one. Reactions run in the middle of this and may play, pause or
 * stop the director, so _playSerial and _state are checked after each signal before going on.
 * _started tells the next Advance whether signals exactly at its start time are still due.
 */
#include "platform/anim/PlayableDirector.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/SignalReceiver.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
// Time accumulates frame deltas in floating point; a signal this close ahead still counts as
// reached, so one at 0.5 s goes out on frame 30 at 60 frames per second.
constexpr double kEpsilon = 1e-6;
}  // namespace

void PlayableDirector::SetGenericBinding(const std::string& trackName, Node* node) {
  for (auto& b : _bindings) {
    if (b.Track == trackName) {
      b.Target = node;
      return;
    }
  }
  _bindings.push_back(Binding{trackName, node});
}

Node* PlayableDirector::GetGenericBinding(const std::string& trackName) const {
  for (auto& b : _bindings)
    if (b.Track == trackName) return b.Target.Get();
  return nullptr;
}

// A different asset while playing rewinds silently, without raising Stopped, and leaves the
// Playing state so that Play does not return early. The same asset while playing just plays on.
void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  if (_state == PlayState::Playing && asset != PlayableAsset) {
    _state = PlayState::Paused;
    _time = 0;
  }
  PlayableAsset = std::move(asset);
  Play();
}

void PlayableDirector::Play() {
  if (!PlayableAsset) return;
  if (_state == PlayState::Playing) return;
  ++_playSerial;
  _state = PlayState::Playing;
  // Only a start from 0 still owes the signals at its own time. Going on at 0.5 after a pause must
  // not repeat one at 0.5.
  _started = _time == 0;
  _playFrame = platform::Time::FrameCount();
  Played.Invoke(*this);
}

void PlayableDirector::Pause() {
  if (_state != PlayState::Playing) return;
  _state = PlayState::Paused;
  Paused.Invoke(*this);
}

// Leaves _playSerial and _started alone, so a reaction that pauses and resumes at once does not
// cut short the pass it runs in.
void PlayableDirector::Resume() {
  if (_state == PlayState::Playing || !PlayableAsset) return;
  _state = PlayState::Playing;
  _playFrame = platform::Time::FrameCount();
  Played.Invoke(*this);
}

void PlayableDirector::Stop() {
  bool wasRunning = _state == PlayState::Playing || _time != 0;
  ++_playSerial;
  _state = PlayState::Paused;
  _time = 0;
  _started = false;
  // Raised last, so listeners see the director already rewound and can call Play from here.
  if (wasRunning) Stopped.Invoke(*this);
}

void PlayableDirector::SetTime(double seconds) {
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  _time = std::clamp(seconds, 0.0, std::max(Duration(), 0.0));
  _started = false;
}

void PlayableDirector::OnEnable() {
  if (PlayOnAwake && PlayableAsset) {
    _time = 0;
    // Play returns early in the Playing state, so a director started before it was enabled is
    // reset first.
    _state = PlayState::Paused;
    Play();
  }
}

void PlayableDirector::OnDisable() {
  if (_state == PlayState::Playing) Stop();
}

void PlayableDirector::Update() {
  if (TimeUpdateMode == DirectorUpdateMode::Manual) return;
  if (_state != PlayState::Playing || platform::Time::FrameCount() == _playFrame) return;
  Advance(TimeUpdateMode == DirectorUpdateMode::UnscaledGameTime ? platform::Time::UnscaledDeltaTime()
                                                                 : platform::Time::DeltaTime());
}

void PlayableDirector::Send(const SignalTrack& track, const SignalEmitter& emitter) {
  Node* target = GetGenericBinding(track.Name);
  if (target == nullptr) target = &GetNode();
  std::vector<SignalReceiver*> receivers;
  target->GetComponents(receivers);
  // Weak handles, because one receiver's reaction may destroy another that is still waiting in the
  // list.
  std::vector<Handle<SignalReceiver>> handles(receivers.begin(), receivers.end());
  for (auto& r : handles)
    if (r) r->OnNotify(emitter.Signal);
  OnSignal.Invoke(emitter.Signal);
}

bool PlayableDirector::SendBetween(double from, double to, bool includeFrom) {
  // Keeps the asset alive even if a reaction replaces it.
  std::shared_ptr<TimelineAsset> asset = PlayableAsset;
  struct Due {
    double Time;
    size_t Track, Index;
  };
  std::vector<Due> due;
  const auto& tracks = asset->Tracks();
  for (size_t t = 0; t < tracks.size(); ++t) {
    const auto& emitters = tracks[t].Emitters;
    for (size_t i = 0; i < emitters.size(); ++i) {
      double at = emitters[i].Time;
      // Both ends use the same margin, so neighbouring steps neither repeat nor drop a signal: one
      // at 0.5000005 goes out in the step ending at 0.5 and is left out of the step starting
      // there.
      bool after = includeFrom ? at >= from - kEpsilon : at > from + kEpsilon;
      if (after && at <= to + kEpsilon) due.push_back(Due{at, t, i});
    }
  }
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.Time < b.Time; });
  // A reaction that stops and replays the director leaves it Playing again; only the changed
  // serial shows that this pass is over.
  const uint64_t serial = _playSerial;
  for (const Due& d : due) {
    Send(tracks[d.Track], tracks[d.Track].Emitters[d.Index]);
    if (serial != _playSerial || _state != PlayState::Playing || !IsAlive()) return false;
  }
  return true;
}

void PlayableDirector::Advance(double seconds) {
  if (_state != PlayState::Playing || !PlayableAsset) return;
  const double duration = Duration();
  const double from = _time;
  const bool includeFrom = _started;
  _started = false;
  double to = from + std::max(seconds, 0.0);

  if (to < duration - kEpsilon || ExtrapolationMode == DirectorWrapMode::Hold) {
    double end = std::min(to, duration);
    // Set before sending, so reactions read the new time and a Stop among them keeps its rewind to
    // 0.
    _time = end;
    if (end > from || includeFrom) SendBetween(from, end, includeFrom);
    return;
  }
  if (ExtrapolationMode == DirectorWrapMode::None) {
    _time = duration;
    // If a reaction restarted the director, the Stop below would end the new play.
    if (!SendBetween(from, duration, includeFrom)) return;
    Stop();
    return;
  }
  // Loop: the rest of this pass, then as many whole passes as the step holds, then the start
  // of the next one.
  if (duration <= 0) {
    // Without a length there is nothing to wrap: signals at 0 go out on every call, and the
    // division by duration further down is avoided.
    _time = 0;
    SendBetween(0, 0, true);
    return;
  }
  if (!SendBetween(from, duration, includeFrom)) return;
  // With duration 1, a step of 2.3 from 0.9 gives to = 3.2: the signals after 0.9 go out, rest is
  // 2.2, two whole passes leave 0.2, and the last call sends those from 0 to 0.2.
  double rest = to - duration;
  // A frame longer than many passes of a very short timeline sends a bounded number of them.
  for (int passes = 0; rest >= duration - kEpsilon && passes < 64; ++passes) {
    if (!SendBetween(0, duration, true)) return;
    rest -= duration;
  }
  rest = std::fmod(rest, duration);
  // A pass short by less than kEpsilon counts as whole, so rest can end up slightly below 0.
  _time = std::max(rest, 0.0);
  SendBetween(0, _time, true);
}

}  // namespace platform

