#pragma once
// A timeline: a duration and tracks of signals, each signal a name at a time. A director plays
// it and sends each signal, as playback passes it, to the SignalReceivers of the node the
// signal's track is bound to.
//
//   auto intro = std::make_shared<TimelineAsset>("BattleIntro");
//   auto& track = intro->AddSignalTrack("Units");
//   track.Add(0.0, "StartIntro").Add(1.5, "ArriveIntro");
//   intro->Duration = 2.0;
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct SignalEmitter {
  double Time = 0;  // seconds from the timeline's start
  std::string Signal;
};

struct SignalTrack {
  std::string Name;
  std::vector<SignalEmitter> Emitters;  // kept ordered by time

  // Keeps the emitters ordered; signals at one time keep the order they were added in.
  SignalTrack& Add(double time, std::string signal);
};

class TimelineAsset {
 public:
  TimelineAsset() = default;
  explicit TimelineAsset(std::string name) : Name(std::move(name)) {}

  std::string Name;
  // Seconds; when 0 the timeline lasts until its last signal.
  double Duration = 0;

  SignalTrack& AddSignalTrack(std::string name);
  // -1 when absent.
  int TrackIndex(const std::string& name) const;
  std::vector<SignalTrack>& Tracks() { return _tracks; }
  const std::vector<SignalTrack>& Tracks() const { return _tracks; }

  double EffectiveDuration() const;

 private:
  std::vector<SignalTrack> _tracks;
};

}  // namespace platform
