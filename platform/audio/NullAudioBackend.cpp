/*
 * Simulates playback with a list of voices and a log of events. Start appends a voice, Advance
 * moves it through its clip, and Stop removes it. A voice that reaches its end stays in the list,
 * no longer playing, until Stop is called for it. Time passes only in Advance, so positions and
 * End events depend wholly on the steps the caller feeds in.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace platform {

VoiceId NullAudioBackend::Start(const VoiceStart& start) {
  if (!start.Clip) return 0;
  NullVoice v{_nextId++, start.Clip, start.Track, start.Loop, start.Gain, start.Pitch, 0.0, true};
  _voices.push_back(v);
  Record(AudioEvent::Kind::Start, v);
  return v.Id;
}

void NullAudioBackend::Stop(VoiceId voice) {
  auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const NullVoice& v) { return v.Id == voice; });
  if (it == _voices.end()) return;
  // Recorded before the erase, which destroys the voice the event is built from.
  Record(AudioEvent::Kind::Stop, *it);
  _voices.erase(it);
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  // Setting the gain a voice already has leaves no event, so the log holds real changes only.
  if (NullVoice* v = Lookup(voice); v != nullptr && v->Gain != gain) {
    v->Gain = gain;
    Record(AudioEvent::Kind::Gain, *v);
  }
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (NullVoice* v = Lookup(voice); v != nullptr && v->Pitch != pitch) {
    v->Pitch = pitch;
    Record(AudioEvent::Kind::Pitch, *v);
  }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  const NullVoice* v = Find(voice);
  return v != nullptr && v->Playing;
}

double NullAudioBackend::Position(VoiceId voice) const {
  const NullVoice* v = Find(voice);
  return v != nullptr ? v->Position : 0.0;
}

void NullAudioBackend::Advance(float unscaledSeconds) {
  // Written as a negated test so that NaN is turned away along with zero and negative steps.
  if (!(unscaledSeconds > 0)) return;
  for (NullVoice& v : _voices) {
    if (!v.Playing) continue;
    const double length = v.Clip->Duration();
    // Half a second at pitch 1.5 moves 0.75 s through the clip; a loop of 2 s that reaches 2.4 s
    // wraps to 0.4 s.
    v.Position += static_cast<double>(unscaledSeconds) * v.Pitch;
    if (v.Loop) {
      // An empty looping clip has no place to keep; it just goes on "playing" silence.
      v.Position = length > 0 ? std::fmod(v.Position, length) : 0.0;
    } else if (v.Position >= length) {
      v.Position = length;
      // Later calls skip the voice, so End is recorded once.
      v.Playing = false;
      Record(AudioEvent::Kind::End, v);
    }
  }
}

std::vector<AudioEvent> NullAudioBackend::EventsOf(AudioEvent::Kind kind) const {
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : _events)
    if (e.What == kind) out.push_back(e);
  return out;
}

// The pointer leads into the vector, so a later Start or Stop can invalidate it.
const NullVoice* NullAudioBackend::Find(VoiceId voice) const {
  for (const NullVoice& v : _voices)
    if (v.Id == voice) return &v;
  return nullptr;
}

const NullVoice* NullAudioBackend::FindByClip(std::string_view clipName) const {
  for (auto it = _voices.rbegin(); it != _voices.rend(); ++it)
    if (it->Clip->Name() == clipName) return &*it;
  return nullptr;
}

NullVoice* NullAudioBackend::Lookup(VoiceId voice) { return const_cast<NullVoice*>(Find(voice)); }

void NullAudioBackend::Record(AudioEvent::Kind kind, const NullVoice& v) {
  _events.push_back({kind, v.Id, v.Clip->Name(), v.Track, v.Gain, v.Pitch, v.Loop});
}

}  // namespace platform
