#pragma once
// The sound manager: plays clips on tracks and owns the pool of sources they play from.
//
// Loudness of a source = master volume x its track's volume x its own volume, and silence while
// the master or its track is muted (muted sounds keep playing, so unmuting resumes them where
// they are). Sources come from a pool of MaxSources slots; when it is full, the oldest ordinary
// effect (not looping, not persistent, not NoRecycle) gives its slot up.
//
// A frame, once attached to the runtime (or when Update is called by hand):
//   Update(unscaled seconds)
//     backend Advance         voices move on in their clips (the null backend by this time)
//     each source             scene it belonged to unloaded -> stop (unless persistent)
//                             reached its end -> freed, or kept when NoRecycle
//
// Music: PlayMusic frees the music track first, so one music plays at a time. SetMusicPitch
// changes the current music only; the next music starts at the pitch its options give.
#include <array>
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/PlayOptions.h"
#include "platform/audio/SoundHandle.h"
#include "platform/audio/SoundTrack.h"
#include "platform/core/Object.h"

namespace platform {

class Runtime;
class Scene;

enum class IncludePersistent { No, Yes };

class SoundManager final : public Object {
 public:
  static constexpr int MaxSources = 64;
  static constexpr float MinPitch = 0.25f;
  static constexpr float MaxPitch = 4.f;

  // Null plays through a NullAudioBackend.
  explicit SoundManager(std::unique_ptr<AudioBackend> backend = nullptr);
  ~SoundManager() override;

  AudioBackend& Backend() const { return *_backend; }

  // Starts the clip. An invalid handle when there is no clip or no source could be had.
  SoundHandle Play(SoundTrack track, AudioClipPtr clip, PlayOptions options = {});

  // Music: looping, persistent and kept until released.
  static PlayOptions MusicOptions();
  // Frees the music track, then plays the clip on it. A null clip just stops the music.
  SoundHandle PlayMusic(AudioClipPtr clip, PlayOptions options = MusicOptions());
  // The source of the music started last (by PlayMusic or Play on the music track); invalid
  // once it was freed.
  SoundHandle CurrentMusic() const { return _currentMusic; }
  void SetMusicPitch(float pitch) { SetPitch(_currentMusic, pitch); }

  // Stops every sound on the track and frees its sources, persistent and NoRecycle ones too.
  void FreeTrack(SoundTrack track);
  // Stops and frees every source, or every source but the persistent ones.
  void StopAll(IncludePersistent include);

  // Volumes are kept within 0 to 1; a value that is not a number is ignored.
  void SetTrackVolume(SoundTrack track, float volume);
  float TrackVolume(SoundTrack track) const { return _tracks[Slot(track)].Volume; }
  void SetTrackMuted(SoundTrack track, bool muted);
  bool IsTrackMuted(SoundTrack track) const { return _tracks[Slot(track)].Muted; }
  void SetMasterVolume(float volume);
  float MasterVolume() const { return _masterVolume; }
  void SetMasterMuted(bool muted);
  bool IsMasterMuted() const { return _masterMuted; }

  // Per source; SoundHandle forwards here. Stale handles are ignored.
  bool IsValid(const SoundHandle& h) const { return Lookup(h) != nullptr; }
  bool IsPlaying(const SoundHandle& h) const;
  void Stop(const SoundHandle& h);
  void Release(const SoundHandle& h);
  void SetVolume(const SoundHandle& h, float volume);
  float Volume(const SoundHandle& h) const;
  void SetPitch(const SoundHandle& h, float pitch);
  float Pitch(const SoundHandle& h) const;
  double Position(const SoundHandle& h) const;
  // The gain the backend was given for the source: master x track x source, 0 while muted.
  float EffectiveVolume(const SoundHandle& h) const;

  int ActiveSourceCount() const;

  void Update(float unscaledSeconds);
  // Runs Update every frame (after the tweens) with the frame's unscaled delta, until detached
  // or destroyed. A manager that outlives its runtime should be detached before a new runtime
  // starts: hook ids are per runtime.
  void AttachToRuntime(Runtime& runtime);
  void DetachFromRuntime();

 private:
  struct Track {
    float Volume = 1.f;
    bool Muted = false;
  };
  struct Source {
    uint32_t Generation = 1;
    bool InUse = false;
    SoundTrack Track = SoundTrack::Effect;
    AudioClipPtr Clip;
    PlayOptions Options;
    VoiceId Voice = 0;  // 0 once the sound ended or was stopped
    uint64_t Order = 0;
    bool BoundToScene = false;
    Handle<Scene> OwnerScene;
    float Gain = 0;
  };

  static size_t Slot(SoundTrack t) { return static_cast<size_t>(t); }
  Source* Lookup(const SoundHandle& h);
  const Source* Lookup(const SoundHandle& h) const;
  int TakeSlot();
  void Free(uint32_t index);
  void Silence(Source& s);
  void EndOrKeep(uint32_t index);
  float GainFor(const Source& s) const;
  void RefreshGains();

  std::unique_ptr<AudioBackend> _backend;
  std::vector<Source> _sources;
  std::vector<uint32_t> _freeSlots;
  std::array<Track, SoundTrackCount> _tracks{};
  float _masterVolume = 1.f;
  bool _masterMuted = false;
  uint64_t _nextOrder = 1;
  SoundHandle _currentMusic;
  Runtime* _runtime = nullptr;
  int _hookId = 0;
};

}  // namespace platform
