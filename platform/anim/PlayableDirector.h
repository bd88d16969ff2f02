#pragma once
// Plays a timeline on the frame loop and sends its signals.
//
// Playback time starts moving on the first update after Play: a signal at T seconds goes out in
// the first update whose time reaches T (a signal at 0 goes out in that first update), so with
// a fixed delta it lands on frame ceil(T / delta) after the frame of Play. Each signal of one
// pass goes out once, in time order (equal times: track order, then the order added), to every
// enabled SignalReceiver on the node its track is bound to (the director's own node for an
// unbound track), and to OnSignal.
//
// At the end of the timeline, by ExtrapolationMode:
//   None  the last signals go out, then the director stops (time back to 0) and raises Stopped
//   Hold  time stays at the end and the director keeps playing until Stop
//   Loop  time wraps and the signals go out again on every pass
// Setting Time by hand moves the playhead without sending the signals it skips.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/CallbackList.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Node;

enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class PlayState { Paused, Playing };

class PlayableDirector : public Component {
 public:
  std::shared_ptr<TimelineAsset> PlayableAsset;
  DirectorWrapMode ExtrapolationMode = DirectorWrapMode::None;
  DirectorUpdateMode TimeUpdateMode = DirectorUpdateMode::GameTime;
  // Plays from the start each time the director is enabled.
  bool PlayOnAwake = false;

  // Binds a track (by name) to the node whose receivers hear its signals.
  void SetGenericBinding(const std::string& trackName, Node* node);
  Node* GetGenericBinding(const std::string& trackName) const;

  // From the start (or from Time when paused mid-way by Pause).
  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  // Stops and rewinds to 0; raises Stopped when it was playing or paused mid-way.
  void Stop();
  void Pause();
  void Resume();

  PlayState State() const { return _state; }
  bool IsPlaying() const { return _state == PlayState::Playing; }
  double Time() const { return _time; }
  void SetTime(double seconds);
  double Duration() const { return PlayableAsset ? PlayableAsset->EffectiveDuration() : 0; }

  // Moves playback on by the seconds (Update does it with the frame's delta, unless the update
  // mode is Manual).
  void Advance(double seconds);

  CallbackList<PlayableDirector&> Played;
  CallbackList<PlayableDirector&> Paused;
  CallbackList<PlayableDirector&> Stopped;
  CallbackList<std::string_view> OnSignal;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Binding {
    std::string Track;
    Handle<Node> Target;
  };
  // Sends the signals in (from, to] (and at `from` when includeFrom). False when a reaction
  // stopped or restarted the director, so the pass must end.
  bool SendBetween(double from, double to, bool includeFrom);
  void Send(const SignalTrack& track, const SignalEmitter& emitter);

  std::vector<Binding> _bindings;
  PlayState _state = PlayState::Paused;
  double _time = 0;
  bool _started = false;       // the next pass includes signals exactly at its start time
  int64_t _playFrame = -1;     // no time passes in the frame Play was called
  uint64_t _playSerial = 0;    // bumped by Play and Stop
};

}  // namespace platform
