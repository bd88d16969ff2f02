/*
 * Builds and queries a timeline's signal tracks. Each insertion keeps its track sorted by time,
 * and the duration query relies on that order when it reads just the last emitter of each track.
 */
#include "platform/anim/TimelineAsset.h"

#include <algorithm>

namespace platform {

SignalTrack& SignalTrack::Add(double time, std::string signal) {
  auto it = std::upper_bound(Emitters.begin(), Emitters.end(), time,
                             [](double t, const SignalEmitter& e) { return t < e.Time; });
  Emitters.insert(it, SignalEmitter{time, std::move(signal)});
  return *this;
}

SignalTrack& TimelineAsset::AddSignalTrack(std::string name) {
  _tracks.push_back(SignalTrack{std::move(name), {}});
  // The reference points into the vector of tracks, so adding another track may invalidate it.
  return _tracks.back();
}

int TimelineAsset::TrackIndex(const std::string& name) const {
  for (size_t i = 0; i < _tracks.size(); ++i)
    if (_tracks[i].Name == name) return static_cast<int>(i);
  return -1;
}

double TimelineAsset::EffectiveDuration() const {
  if (Duration > 0) return Duration;
  double last = 0;
  for (const auto& track : _tracks)
    if (!track.Emitters.empty()) last = std::max(last, track.Emitters.back().Time);
  return last;
}

}  // namespace platform
