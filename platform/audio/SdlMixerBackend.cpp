/*
 * Plays clips by turning each into 16-bit chunks that SDL_mixer reads in place, so the code is
 * mostly about keeping samples alive while a channel uses them. Start claims a channel, gets a
 * chunk from the cache or converts one, and plays it from the voice's position; SetPitch goes
 * through the same two steps with another chunk. Advance keeps each voice's position by its own
 * clock and asks the mixer only whether the channel has ended. A voice that ended keeps its
 * channel until Stop is called for it.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/util/Log.h"

namespace platform {
namespace {

bool g_open = false;

// 16-bit samples in the device's layout and the mixer chunk that reads them in place.
struct Pcm {
  // The mixer reads this buffer while the chunk plays, so it must not be resized or freed once
  // Chunk has been made from it.
  std::vector<int16_t> Data;
  Mix_Chunk* Chunk = nullptr;
  size_t Frames = 0;

  Pcm() = default;
  Pcm(const Pcm&) = delete;
  Pcm& operator=(const Pcm&) = delete;
  ~Pcm() {
    // Frees the chunk header only: chunks made by Mix_QuickLoad_RAW don't own their samples.
    if (Chunk != nullptr) Mix_FreeChunk(Chunk);
  }
};

// The pitch as a whole number of steps: 1.004 gives 100 and 1.006 gives 101. The floor of 1 keeps
// a zero or negative pitch from reaching Convert, which divides by a ratio made from it.
int PitchBucket(float pitch) { return std::max(1, static_cast<int>(std::lround(pitch / SdlMixerBackend::PitchStep))); }
double BucketPitch(int bucket) { return bucket * static_cast<double>(SdlMixerBackend::PitchStep); }

// Maps a gain of 0 to 1 onto the mixer's integer scale, so 0.5 becomes 64 of 128. An infinite or
// NaN gain is silent.
int MixVolume(float gain) {
  float g = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f;
  return static_cast<int>(std::lround(g * MIX_MAX_VOLUME));
}

std::string SdlError() { return SDL_GetError(); }

}  // namespace

struct SdlMixerBackend::State {
  struct Voice {
    AudioClipPtr Clip;
    int Channel = -1;
    bool Loop = false;
    float Gain = 1;
    float Pitch = 1;
    int Bucket = 100;
    double Position = 0;  // seconds into the clip
    bool Playing = false;
    // Shared with the cache. Offset may point into these samples, so Base has to live at least as
    // long as Offset plays; being declared first, it is destroyed after it.
    std::shared_ptr<Pcm> Base;    // the cached chunk at the voice's pitch
    std::unique_ptr<Pcm> Offset;  // a start part-way into Base, after a pitch change
  };
  struct CacheEntry {
    // Weak, so the cache alone doesn't keep a clip alive. A voice holds its clip strongly, which
    // keeps the entries of a playing clip in the cache.
    std::weak_ptr<const AudioClip> Clip;
    std::shared_ptr<Pcm> Chunk;
  };

  int Rate = 44100;
  int Channels = 2;
  std::map<VoiceId, Voice> Voices;
  // Keyed by clip id and pitch step. Each step a clip is played at keeps its own full copy: 60
  // seconds of 44100 Hz stereo takes about 10.6 MB per step.
  std::map<std::pair<uint64_t, int>, CacheEntry> Cache;
  // The voice that holds each channel, 0 when free. Voice ids start at 1, so 0 can't be a voice.
  std::vector<VoiceId> ChannelOwner = std::vector<VoiceId>(ChannelCount, 0);
  VoiceId NextId = 1;

  size_t FrameBytes() const { return static_cast<size_t>(Channels) * sizeof(int16_t); }

  // The clip resampled to the device's rate times the pitch, by linear interpolation, in the
  // device's channel layout: a mono device hears both sides, extra device channels stay silent.
  std::shared_ptr<Pcm> Convert(const AudioClip& clip, int bucket) const {
    auto pcm = std::make_shared<Pcm>();
    // Above 1 the clip is read faster and the result is shorter: a 44100 Hz clip at step 200 on a
    // 44100 Hz device has a ratio of 2, so 1000 frames become 500.
    const double ratio = clip.SampleRate() * BucketPitch(bucket) / Rate;  // clip frames per device frame
    const size_t inFrames = clip.FrameCount();
    pcm->Frames = inFrames == 0 ? 0 : std::max<size_t>(1, static_cast<size_t>(std::floor(inFrames / ratio)));
    pcm->Data.resize(pcm->Frames * static_cast<size_t>(Channels));
    for (size_t o = 0; o < pcm->Frames; ++o) {
      const double at = o * ratio;
      const auto i = std::min(static_cast<size_t>(at), inFrames - 1);
      // At the last frame there is no neighbour to blend with, so the frame is blended with
      // itself.
      const size_t next = std::min(i + 1, inFrames - 1);
      const auto frac = static_cast<float>(at - static_cast<double>(i));
      auto sample = [&](int c) { return clip.SampleAt(i, c) + (clip.SampleAt(next, c) - clip.SampleAt(i, c)) * frac; };
      const float left = sample(0), right = sample(1);
      for (int c = 0; c < Channels; ++c) {
        float v = Channels == 1 ? (left + right) * 0.5f : (c == 0 ? left : (c == 1 ? right : 0.f));
        // Clamped before scaling, because a sample beyond full scale would not fit in 16 bits.
        pcm->Data[o * static_cast<size_t>(Channels) + static_cast<size_t>(c)] =
            static_cast<int16_t>(std::lround(std::clamp(v, -1.f, 1.f) * 32767.f));
      }
    }
    // An empty clip gets no chunk; PlayFromPosition takes the null chunk as nothing to play.
    if (pcm->Frames > 0) {
      pcm->Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm->Data.data()),
                                     static_cast<Uint32>(pcm->Data.size() * sizeof(int16_t)));
      if (pcm->Chunk == nullptr) Log::Warning("Sound '" + clip.Name() + "' couldn't become a mixer chunk: " + SdlError());
    }
    return pcm;
  }

  std::shared_ptr<Pcm> ChunkFor(const AudioClipPtr& clip, int bucket) {
    // Chunks of clips nobody holds any more can't be asked for again: drop them.
    std::erase_if(Cache, [](const auto& entry) { return entry.second.Clip.expired(); });
    auto key = std::make_pair(clip->Id(), bucket);
    auto it = Cache.find(key);
    if (it != Cache.end()) return it->second.Chunk;
    auto pcm = Convert(*clip, bucket);
    Cache[key] = CacheEntry{clip, pcm};
    return pcm;
  }

  // Other sounds search from channel 1, so they can't take the music channel. A second music
  // voice, started while the first still holds channel 0, falls back to the same search.
  int FreeChannel(SoundTrack track) const {
    if (track == SoundTrack::Music && ChannelOwner[MusicChannel] == 0) return MusicChannel;
    for (int c = 1; c < ChannelCount; ++c)
      if (ChannelOwner[static_cast<size_t>(c)] == 0) return c;
    return -1;
  }

  // Plays the voice's chunk from its current position; a position past the end of a sound that
  // doesn't loop leaves it finished.
  void PlayFromPosition(Voice& v) {
    v.Offset.reset();
    v.Playing = false;
    if (!v.Base || v.Base->Chunk == nullptr) return;
    const double length = v.Clip->Duration();
    const size_t total = v.Base->Frames;
    // Position is in clip seconds whatever the pitch, so the fraction played carries over to any
    // chunk. A 2 second clip at 0.5 seconds, in a chunk of 44100 frames, starts at frame 11025.
    auto offset = length > 0 ? static_cast<size_t>(std::floor(v.Position / length * static_cast<double>(total))) : 0;
    if (offset >= total) {
      if (!v.Loop) return;
      offset = 0;
    }
    Mix_Chunk* chunk = v.Base->Chunk;
    if (offset > 0) {
      auto part = std::make_unique<Pcm>();
      const size_t step = static_cast<size_t>(Channels);
      // A loop needs the whole sound in one chunk, since the mixer repeats a chunk from its own
      // start. Frames A B C D E with an offset of 2 become C D E A B. The offset is multiplied by
      // the channel count because samples are interleaved.
      if (v.Loop) {
        part->Data.reserve(v.Base->Data.size());
        part->Data.insert(part->Data.end(), v.Base->Data.begin() + static_cast<std::ptrdiff_t>(offset * step),
                          v.Base->Data.end());
        part->Data.insert(part->Data.end(), v.Base->Data.begin(),
                          v.Base->Data.begin() + static_cast<std::ptrdiff_t>(offset * step));
        part->Frames = total;
        part->Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(part->Data.data()),
                                        static_cast<Uint32>(part->Data.size() * sizeof(int16_t)));
      } else {
        // A sound played once needs only its tail, so this chunk points into Base's samples and
        // copies nothing.
        part->Frames = total - offset;
        part->Chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(v.Base->Data.data() + offset * step),
                                        static_cast<Uint32>(part->Frames * FrameBytes()));
      }
      if (part->Chunk == nullptr) {
        Log::Warning("Sound '" + v.Clip->Name() + "' couldn't restart at its place: " + SdlError());
        return;
      }
      chunk = part->Chunk;
      v.Offset = std::move(part);
    }
    // A mixer channel keeps its volume from one sound to the next, so it is set before playing
    // starts.
    Mix_Volume(v.Channel, MixVolume(v.Gain));
    if (Mix_PlayChannel(v.Channel, chunk, v.Loop ? -1 : 0) < 0) {
      Log::Warning("Sound '" + v.Clip->Name() + "' couldn't play: " + SdlError());
      return;
    }
    v.Playing = true;
  }

  Voice* Find(VoiceId id) {
    auto it = Voices.find(id);
    return it == Voices.end() ? nullptr : &it->second;
  }
  const Voice* Find(VoiceId id) const {
    auto it = Voices.find(id);
    return it == Voices.end() ? nullptr : &it->second;
  }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
  if (g_open) {
    Log::Warning("The audio device is already open by another sound backend");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning("SDL audio couldn't start: " + SdlError());
    return nullptr;
  }
  // 512 frames a buffer: 12 ms of latency, and closing the device (SDL lets two buffers drain
  // on its audio thread first) holds up the game's exit by about 23 ms rather than 46.
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) != 0) {
    Log::Warning("The audio device couldn't open: " + SdlError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // Convert writes signed 16-bit samples, so another device format is refused, while any positive
  // rate and channel count will do.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_S16SYS || rate <= 0 || channels < 1) {
    Log::Warning("The audio device opened in a format the game can't feed (" + std::to_string(rate) + " Hz, " +
                 std::to_string(channels) + " channels, format " + std::to_string(format) + ")");
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(ChannelCount);
  Mix_ReserveChannels(1);  // the music channel never goes to a sound that asks for "any"
  auto state = std::make_unique<State>();
  state->Rate = rate;
  state->Channels = channels;
  g_open = true;
  return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::move(state)));
}

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<State> state) : _state(std::move(state)) {}

SdlMixerBackend::~SdlMixerBackend() {
  // Silence every channel before the samples they read from are freed.
  Mix_HaltChannel(-1);
  _state->Voices.clear();
  _state->Cache.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_open = false;
}

VoiceId SdlMixerBackend::Start(const VoiceStart& start) {
  if (!start.Clip) return 0;
  const int channel = _state->FreeChannel(start.Track);
  if (channel < 0) {
    Log::Warning("Sound '" + start.Clip->Name() + "' was dropped: all " + std::to_string(ChannelCount) +
                 " mixer channels are busy");
    return 0;
  }
  // Ids only count up, so the id of a stopped voice isn't given to a later one.
  const VoiceId id = _state->NextId++;
  State::Voice& v = _state->Voices[id];
  v.Clip = start.Clip;
  v.Channel = channel;
  v.Loop = start.Loop;
  v.Gain = start.Gain;
  v.Pitch = start.Pitch;
  v.Bucket = PitchBucket(start.Pitch);
  v.Base = _state->ChunkFor(start.Clip, v.Bucket);
  _state->ChannelOwner[static_cast<size_t>(channel)] = id;
  // If playing fails, the id is still returned and the voice holds its channel, not playing, until
  // Stop.
  _state->PlayFromPosition(v);
  return id;
}

void SdlMixerBackend::Stop(VoiceId voice) {
  State::Voice* v = _state->Find(voice);
  if (v == nullptr) return;
  // Halted first, because erasing the voice can free the samples the channel is reading.
  Mix_HaltChannel(v->Channel);
  _state->ChannelOwner[static_cast<size_t>(v->Channel)] = 0;
  _state->Voices.erase(voice);
}

void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
  if (State::Voice* v = _state->Find(voice)) {
    // The gain is stored as given, so a restart after a pitch change can apply it again.
    v->Gain = gain;
    Mix_Volume(v->Channel, MixVolume(gain));
  }
}

void SdlMixerBackend::SetPitch(VoiceId voice, float pitch) {
  State::Voice* v = _state->Find(voice);
  if (v == nullptr) return;
  v->Pitch = pitch;
  const int bucket = PitchBucket(pitch);
  // Changes within one step, such as 1.001 to 1.004, don't interrupt the sound.
  if (bucket == v->Bucket) return;
  v->Bucket = bucket;
  if (!v->Playing) return;  // a finished sound stays finished
  Mix_HaltChannel(v->Channel);
  v->Base = _state->ChunkFor(v->Clip, bucket);
  // Resumes from the position of the last Advance.
  _state->PlayFromPosition(*v);
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
  const State::Voice* v = _state->Find(voice);
  return v != nullptr && v->Playing;
}

double SdlMixerBackend::Position(VoiceId voice) const {
  const State::Voice* v = _state->Find(voice);
  return v != nullptr ? v->Position : 0.0;
}

void SdlMixerBackend::Advance(float unscaledSeconds) {
  const double dt = unscaledSeconds > 0 ? unscaledSeconds : 0.0;
  for (auto& [id, v] : _state->Voices) {
    if (!v.Playing) continue;
    // The mixer decides when a sound has ended; reaching the full length by the clock below
    // doesn't clear Playing.
    if (Mix_Playing(v.Channel) == 0) {
      v.Playing = false;
      v.Position = v.Clip->Duration();
      continue;
    }
    const double length = v.Clip->Duration();
    // Uses the rounded pitch, since that is what the chunk was resampled to. In a 2 second loop at
    // pitch 1, 1.9 plus 0.2 seconds wraps to 0.1.
    v.Position += dt * BucketPitch(v.Bucket);
    if (v.Loop && length > 0)
      v.Position = std::fmod(v.Position, length);
    else
      v.Position = std::min(v.Position, length);
  }
}

int SdlMixerBackend::DeviceRate() const { return _state->Rate; }
int SdlMixerBackend::DeviceChannels() const { return _state->Channels; }
size_t SdlMixerBackend::CachedChunkCount() const { return _state->Cache.size(); }

}  // namespace platform
