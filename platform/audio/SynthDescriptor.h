#pragma once
// What the synthesiser should make: a sound effect as layers of enveloped tones and noise, or a
// music loop from a few musical parameters.
//
// Plain data with defaults, so content (the game's audio table) can fill one from JSON with the
// name parsers below and add sounds without code. Validate says what is wrong before anything
// is rendered; the limits keep a typo in a data file from asking for an hour of audio.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };
enum class SynthKind { Effect, Music };
enum class MusicScale { Major, Minor, Pentatonic };

// Attack, decay and release in seconds; sustain is a level from 0 to 1.
struct Envelope {
  float Attack = 0.005f;
  float Decay = 0.05f;
  float Sustain = 0.7f;
  float Release = 0.05f;
};

// One enveloped voice of an effect. The note is held for Duration seconds (attack and decay
// included), then releases; its frequency glides exponentially from Frequency to EndFrequency
// over the held time. For noise, Frequency is how many times a second a new random value is
// drawn (a sample-and-hold noise: low values rumble, values near the sample rate hiss).
struct SynthLayer {
  Waveform Wave = Waveform::Sine;
  float Frequency = 440.f;   // Hz at the start of the note
  float EndFrequency = 0.f;  // Hz at the end of the held time; 0 keeps Frequency (no sweep)
  float Duration = 0.2f;     // seconds held
  float Delay = 0.f;         // seconds from the clip's start to the note's start
  float Volume = 0.5f;       // linear gain of this layer
  float Duty = 0.5f;         // fraction of a square's cycle spent high
  Envelope Env;
};

// A looping piece of a few bars: lead melody, bass and drums, all chosen by the seed.
struct MusicParams {
  float Tempo = 120.f;  // beats per minute, four beats to the bar
  int Bars = 4;
  int RootNote = 60;    // MIDI note number of the key's tonic (60 = middle C)
  MusicScale Scale = MusicScale::Major;
  Waveform Lead = Waveform::Square;
  Waveform Bass = Waveform::Triangle;
  bool Drums = true;
};

struct SynthDescriptor {
  std::string Name;
  SynthKind Kind = SynthKind::Effect;
  std::vector<SynthLayer> Layers;  // effects only
  MusicParams Music;               // music only
  float Gain = 1.f;                // applied to the whole mix before peak limiting
  uint32_t Seed = 1;               // noise layers and the music's choices
};

// Limits Validate enforces, in seconds unless named otherwise.
struct SynthLimits {
  static constexpr float MaxClipSeconds = 60.f;
  static constexpr float MaxFrequency = 22050.f;  // Hz, for tones
  static constexpr float MaxNoiseRate = 44100.f;  // Hz, new noise values a second
  static constexpr float MaxVolume = 4.f;
  static constexpr float MinTempo = 40.f, MaxTempo = 300.f;  // beats per minute
  static constexpr int MaxBars = 32;
  static constexpr int MinRootNote = 24, MaxRootNote = 96;
};

// Seconds of audio the descriptor renders to: the latest end of a layer's release for an
// effect, the bars' length for music (whose tails wrap round into the loop's start).
double SynthDescriptorSeconds(const SynthDescriptor& descriptor);

// The first problem found, naming the field ("layer 2: Duration 0 must be above 0 s"), or
// nothing when the descriptor can be rendered.
std::optional<std::string> ValidateSynthDescriptor(const SynthDescriptor& descriptor);

// Lower-case names as data files spell them: "sine", "square", "triangle", "saw", "noise";
// "effect", "music"; "major", "minor", "pentatonic". Unknown names give nothing.
std::optional<Waveform> ParseWaveform(std::string_view name);
std::optional<SynthKind> ParseSynthKind(std::string_view name);
std::optional<MusicScale> ParseMusicScale(std::string_view name);
std::string_view WaveformName(Waveform wave);

}  // namespace platform
