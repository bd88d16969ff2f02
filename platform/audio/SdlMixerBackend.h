#pragma once
// The real device, through SDL2_mixer.
//
// Clips become 16-bit chunks in the device's own rate and channel layout, converted once per clip
// and pitch: a pitch other than 1 is played by resampling the clip (in steps of 1/100, cached
// per clip and step) rather than by the device, so every voice can have its own pitch and a
// music can change pitch while it plays. Each voice owns one mixer channel; channel 0 is kept
// for the music track so a music always finds one. A pitch change while playing restarts the
// voice at the same place in the resampled chunk (for a loop, a copy rotated to start there, so
// it still loops without a gap).
//
// Only one SdlMixerBackend may be open at a time: the mixer's channels are process-wide.
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace platform {

class SdlMixerBackend final : public AudioBackend {
 public:
  // One channel for the music track and one per sound the manager may hold at once.
  static constexpr int ChannelCount = 1 + 64;
  static constexpr int MusicChannel = 0;
  // Pitches are rounded to this step before resampling.
  static constexpr float PitchStep = 0.01f;

  // Opens SDL's audio subsystem and the mixer at 44100 Hz, 16-bit, stereo (the device may choose
  // another rate or channel count; clips are converted to whatever it opened with). Null, with a
  // warning naming SDL's error, when that fails or another SdlMixerBackend is open.
  static std::unique_ptr<SdlMixerBackend> Open();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  std::string_view Name() const override { return "sdl_mixer"; }
  VoiceId Start(const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void Advance(float unscaledSeconds) override;

  int DeviceRate() const;
  int DeviceChannels() const;
  // Converted chunks held for reuse (one per clip and pitch step still in use or alive).
  size_t CachedChunkCount() const;

 private:
  struct State;
  explicit SdlMixerBackend(std::unique_ptr<State> state);
  std::unique_ptr<State> _state;
};

}  // namespace platform
