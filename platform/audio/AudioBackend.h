#pragma once
// What the sound manager needs from an audio device: start a voice (one clip playing), change
// its gain and pitch, stop it, and say whether it is still sounding.
//
// The manager owns the rules (tracks, mutes, pools, handles); a backend only plays. Voice ids are
// the backend's own, never reused while the backend lives, and 0 means "no voice". All calls
// come from the main thread.
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundTrack.h"

namespace platform {

using VoiceId = uint32_t;

struct VoiceStart {
  AudioClipPtr Clip;
  SoundTrack Track = SoundTrack::Effect;
  bool Loop = false;
  // The gain the device should apply: master x track x source volume, 0 while muted. May be
  // above 1; a device that can't amplify plays it at full level.
  float Gain = 1.f;
  // Playback rate: 1 plays as recorded, 2 an octave up in half the time.
  float Pitch = 1.f;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view Name() const = 0;

  // 0 when the voice can't start (no clip, no free channel).
  virtual VoiceId Start(const VoiceStart& start) = 0;
  // Unknown or already stopped voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  // Keeps the voice's place in its clip.
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  // False once a voice that does not loop reached its clip's end, and for unknown voices.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  // Seconds into the clip; 0 for unknown voices.
  virtual double Position(VoiceId voice) const = 0;
  // Called once a frame with the real seconds since the last frame.
  virtual void Advance(float unscaledSeconds) = 0;
};

// The SDL_mixer backend when the audio device opens, else (with a warning) the null backend, so
// a machine without sound still runs the game. A Linux machine with neither a sound card nor a
// sound server gets the null backend without SDL being asked.
std::unique_ptr<AudioBackend> OpenAudioBackend();

}  // namespace platform
