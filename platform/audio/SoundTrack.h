#pragma once
// The mixer tracks a sound plays on. Each track has its own volume and mute on top of the
// master volume and mute.
#include <string_view>

namespace platform {

enum class SoundTrack { Music, Effect, UI };

inline constexpr int SoundTrackCount = 3;

inline constexpr std::string_view SoundTrackName(SoundTrack track) {
  switch (track) {
    case SoundTrack::Music: return "Music";
    case SoundTrack::Effect: return "Effect";
    case SoundTrack::UI: return "UI";
  }
  return "?";
}

}  // namespace platform
