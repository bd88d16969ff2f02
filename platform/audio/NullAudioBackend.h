#pragma once
// A backend without a device, for tests and silent runs. It keeps each voice's place in its clip
// by the time it is advanced (rate x pitch), and records every start, stop, gain and pitch change
// and every voice that reached its end, so a test can check what a player would have heard.
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

struct AudioEvent {
  enum class Kind { Start, Stop, Gain, Pitch, End };
  Kind What;
  VoiceId Voice;
  std::string Clip;
  SoundTrack Track;
  float Gain;
  float Pitch;
  bool Loop;
};

struct NullVoice {
  VoiceId Id;
  AudioClipPtr Clip;
  SoundTrack Track;
  bool Loop;
  float Gain;
  float Pitch;
  double Position;  // seconds into the clip
  bool Playing;
};

class NullAudioBackend final : public AudioBackend {
 public:
  std::string_view Name() const override { return "null"; }
  VoiceId Start(const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  bool IsPlaying(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  void Advance(float unscaledSeconds) override;

  const std::vector<AudioEvent>& Events() const { return _events; }
  void ClearEvents() { _events.clear(); }
  // Events of one kind, in order.
  std::vector<AudioEvent> EventsOf(AudioEvent::Kind kind) const;

  // Voices started and not stopped, in start order (those at their end included).
  const std::vector<NullVoice>& Voices() const { return _voices; }
  const NullVoice* Find(VoiceId voice) const;
  // The most recently started voice of the clip that was not stopped, or null.
  const NullVoice* FindByClip(std::string_view clipName) const;

 private:
  NullVoice* Lookup(VoiceId voice);
  void Record(AudioEvent::Kind kind, const NullVoice& v);

  std::vector<NullVoice> _voices;
  std::vector<AudioEvent> _events;
  VoiceId _nextId = 1;
};

}  // namespace platform
