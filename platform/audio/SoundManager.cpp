/*
 * Turns play requests into backend voices held in a pool of reusable source slots. Play takes a
 * slot, fills it in and starts a voice; later calls come with a handle, which Lookup checks before
 * the slot is touched. A sound ends through Free, which returns the slot and outdates its handles,
 * or through Silence alone when the source is kept. Volume and mute changes end in RefreshGains,
 * which sends the backend only gains that changed. Update has to run regularly, or finished sounds
 * are not collected.
 */
#include "platform/audio/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// Negative, NaN and infinite volumes become 0. There is no upper bound here, so a source's own
// volume may exceed 1, unlike the track and master volumes.
float SourceVolume(float v) { return std::isfinite(v) ? std::max(v, 0.f) : 0.f; }
float ClampPitch(float p) { return std::clamp(p, SoundManager::MinPitch, SoundManager::MaxPitch); }

}  // namespace

SoundManager::SoundManager(std::unique_ptr<AudioBackend> backend)
    : _backend(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()) {}

// The runtime hook captures this, so it is removed first; the voices are then stopped while the
// backend still exists.
SoundManager::~SoundManager() {
  DetachFromRuntime();
  for (Source& s : _sources) Silence(s);
}

PlayOptions SoundManager::MusicOptions() {
  PlayOptions o;
  o.Loop = true;
  o.Persistent = true;
  o.NoRecycle = true;
  return o;
}

SoundHandle SoundManager::Play(SoundTrack track, AudioClipPtr clip, PlayOptions options) {
  if (!clip) return {};
  options.Volume = SourceVolume(options.Volume);
  options.Pitch = std::isfinite(options.Pitch) ? ClampPitch(options.Pitch) : 1.f;
  // Must come before the reference to the slot is taken, because TakeSlot may grow the vector and
  // move its elements.
  const int index = TakeSlot();
  if (index < 0) {
    Log::Warning("Sound '" + clip->Name() + "' was dropped: all " + std::to_string(MaxSources) +
                 " sources hold music, loops or kept sounds");
    return {};
  }
  const auto slot = static_cast<uint32_t>(index);
  Source& s = _sources[slot];
  s.InUse = true;
  s.Track = track;
  s.Clip = clip;
  s.Options = options;
  s.Order = _nextOrder++;
  if (!options.Persistent) {
    // The scene being built counts as the one the sound belongs to: a scene's start-up sounds
    // must not end when the scene they start in replaces the previous one.
    World& world = World::Get();
    Scene* owner = world.BuildingScene() != nullptr ? world.BuildingScene() : world.ActiveScene();
    // Remembers whether there was an owner at all. With no scene at the start the sound stays
    // unbound, and Update doesn't mistake the empty handle for an unloaded scene.
    s.BoundToScene = owner != nullptr;
    s.OwnerScene = owner;
  }
  // Computed before the start so that the voice begins at its mixed level, or at 0 on a muted
  // track.
  s.Gain = GainFor(s);
  s.Voice = _backend->Start({clip, track, options.Loop, s.Gain, options.Pitch});
  // No voice was started; freeing the slot keeps failed starts from using up the pool.
  if (s.Voice == 0) {
    Free(slot);
    return {};
  }
  SoundHandle handle(this, slot, s.Generation);
  if (track == SoundTrack::Music) _currentMusic = handle;
  return handle;
}

SoundHandle SoundManager::PlayMusic(AudioClipPtr clip, PlayOptions options) {
  FreeTrack(SoundTrack::Music);
  if (!clip) return {};
  return Play(SoundTrack::Music, std::move(clip), options);
}

void SoundManager::FreeTrack(SoundTrack track) {
  for (uint32_t i = 0; i < _sources.size(); ++i)
    if (_sources[i].InUse && _sources[i].Track == track) Free(i);
}

void SoundManager::StopAll(IncludePersistent include) {
  for (uint32_t i = 0; i < _sources.size(); ++i)
    if (_sources[i].InUse && (include == IncludePersistent::Yes || !_sources[i].Options.Persistent)) Free(i);
}

void SoundManager::SetTrackVolume(SoundTrack track, float volume) {
  // std::clamp would let NaN through, and it would then spread into the gain of the track's
  // sources.
  if (!std::isfinite(volume)) return;
  _tracks[Slot(track)].Volume = std::clamp(volume, 0.f, 1.f);
  RefreshGains();
}

void SoundManager::SetTrackMuted(SoundTrack track, bool muted) {
  _tracks[Slot(track)].Muted = muted;
  RefreshGains();
}

void SoundManager::SetMasterVolume(float volume) {
  if (!std::isfinite(volume)) return;
  _masterVolume = std::clamp(volume, 0.f, 1.f);
  RefreshGains();
}

void SoundManager::SetMasterMuted(bool muted) {
  _masterMuted = muted;
  RefreshGains();
}

bool SoundManager::IsPlaying(const SoundHandle& h) const {
  const Source* s = Lookup(h);
  return s != nullptr && s->Voice != 0 && _backend->IsPlaying(s->Voice);
}

void SoundManager::Stop(const SoundHandle& h) {
  if (Lookup(h) != nullptr) EndOrKeep(h.Index());
}

void SoundManager::Release(const SoundHandle& h) {
  if (Lookup(h) != nullptr) Free(h.Index());
}

void SoundManager::SetVolume(const SoundHandle& h, float volume) {
  Source* s = Lookup(h);
  if (s == nullptr || std::isnan(volume)) return;
  s->Options.Volume = SourceVolume(volume);
  RefreshGains();
}

float SoundManager::Volume(const SoundHandle& h) const {
  const Source* s = Lookup(h);
  return s != nullptr ? s->Options.Volume : 0.f;
}

void SoundManager::SetPitch(const SoundHandle& h, float pitch) {
  Source* s = Lookup(h);
  if (s == nullptr || !std::isfinite(pitch)) return;
  s->Options.Pitch = ClampPitch(pitch);
  if (s->Voice != 0) _backend->SetPitch(s->Voice, s->Options.Pitch);
}

float SoundManager::Pitch(const SoundHandle& h) const {
  const Source* s = Lookup(h);
  return s != nullptr ? s->Options.Pitch : 1.f;
}

double SoundManager::Position(const SoundHandle& h) const {
  const Source* s = Lookup(h);
  if (s == nullptr) return 0.0;
  return s->Voice != 0 ? _backend->Position(s->Voice) : 0.0;
}

float SoundManager::EffectiveVolume(const SoundHandle& h) const {
  const Source* s = Lookup(h);
  return s != nullptr ? s->Gain : 0.f;
}

int SoundManager::ActiveSourceCount() const {
  return static_cast<int>(std::count_if(_sources.begin(), _sources.end(), [](const Source& s) { return s.InUse; }));
}

void SoundManager::Update(float unscaledSeconds) {
  _backend->Advance(unscaledSeconds);
  // Free never resizes the pool, so sources can be ended inside this loop without upsetting the
  // index or the reference.
  for (uint32_t i = 0; i < _sources.size(); ++i) {
    Source& s = _sources[i];
    if (!s.InUse) continue;
    if (s.BoundToScene && !s.OwnerScene) {
      // Cleared so that a kept source is ended once and not again on each Update; the voice test
      // below does the same for sounds that reached their end.
      s.BoundToScene = false;
      EndOrKeep(i);
    } else if (s.Voice != 0 && !_backend->IsPlaying(s.Voice)) {
      EndOrKeep(i);
    }
  }
}

void SoundManager::AttachToRuntime(Runtime& runtime) {
  DetachFromRuntime();
  _runtime = &runtime;
  _hookId = runtime.AddHook(FramePhase::Tweens, [this] { Update(Time::UnscaledDeltaTime()); });
}

void SoundManager::DetachFromRuntime() {
  // A runtime that already ended took its hooks with it.
  if (_runtime != nullptr && Runtime::Current() == _runtime) _runtime->RemoveHook(_hookId);
  _runtime = nullptr;
  _hookId = 0;
}

SoundManager::Source* SoundManager::Lookup(const SoundHandle& h) {
  return const_cast<Source*>(static_cast<const SoundManager*>(this)->Lookup(h));
}

// The tests rule out another manager's handle, a default one, an index beyond the pool and a stale
// generation. A handle to slot 3 at generation 5 stops matching once Free has moved the slot on to
// 6.
const SoundManager::Source* SoundManager::Lookup(const SoundHandle& h) const {
  if (h._manager.RawPointer() != this || h._generation == 0 || h._index >= _sources.size()) return nullptr;
  const Source& s = _sources[h._index];
  return s.InUse && s.Generation == h._generation ? &s : nullptr;
}

// Uses a free slot if there is one, else grows the pool up to MaxSources, else evicts; -1 means
// nothing could be evicted. The returned slot is off the free list but not yet marked in use, so
// the caller must fill it in or free it.
int SoundManager::TakeSlot() {
  if (_freeSlots.empty() && _sources.size() < static_cast<size_t>(MaxSources)) {
    _sources.emplace_back();
    _freeSlots.push_back(static_cast<uint32_t>(_sources.size() - 1));
  }
  if (_freeSlots.empty()) {
    // Full: the oldest one-shot effect makes room; music, loops and kept sounds never do.
    int oldest = -1;
    for (uint32_t i = 0; i < _sources.size(); ++i) {
      const Source& s = _sources[i];
      if (!s.InUse || s.Track == SoundTrack::Music || s.Options.Loop || s.Options.Persistent || s.Options.NoRecycle) continue;
      if (oldest < 0 || s.Order < _sources[static_cast<size_t>(oldest)].Order) oldest = static_cast<int>(i);
    }
    if (oldest < 0) return -1;
    Free(static_cast<uint32_t>(oldest));
  }
  const uint32_t index = _freeSlots.back();
  _freeSlots.pop_back();
  return static_cast<int>(index);
}

// The slot must be in use: freeing it twice would list it twice in _freeSlots and hand it to two
// sounds. The reset drops the clip and the scene handle, while the generation is carried over, one
// higher, so that old handles stop matching.
void SoundManager::Free(uint32_t index) {
  Source& s = _sources[index];
  Silence(s);
  uint32_t generation = s.Generation + 1;
  if (generation == 0) generation = 1;  // 0 is the invalid handle's
  s = Source{};
  s.Generation = generation;
  _freeSlots.push_back(index);
}

void SoundManager::Silence(Source& s) {
  if (s.Voice != 0) _backend->Stop(s.Voice);
  s.Voice = 0;
}

// A kept source stays in use with its options and generation, so its handle remains valid until
// the source is freed.
void SoundManager::EndOrKeep(uint32_t index) {
  Source& s = _sources[index];
  if (s.Options.NoRecycle)
    Silence(s);
  else
    Free(index);
}

// With master 0.5, track 0.8 and source 0.5 the gain is 0.2.
float SoundManager::GainFor(const Source& s) const {
  if (_masterMuted || _tracks[Slot(s.Track)].Muted) return 0.f;
  return _masterVolume * _tracks[Slot(s.Track)].Volume * s.Options.Volume;
}

void SoundManager::RefreshGains() {
  for (Source& s : _sources) {
    if (!s.InUse) continue;
    const float gain = GainFor(s);
    if (gain == s.Gain) continue;
    s.Gain = gain;
    if (s.Voice != 0) _backend->SetGain(s.Voice, gain);
  }
}

}  // namespace platform
