#include "platform/audio/MusicGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/audio/SynthRandom.h"

namespace platform {
namespace {

constexpr int StepsPerBar = 16;  // sixteenth notes in a 4/4 bar
constexpr int EighthSlots = 8;

constexpr std::array<int, 7> MajorSteps{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> MinorSteps{0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 5> PentatonicSteps{0, 2, 4, 7, 9};

// Chord roots as scale degrees from the tonic, one chord a bar.
constexpr std::array<std::array<int, 4>, 4> Progressions{{
    {0, 4, 5, 3},  // I V vi IV
    {0, 5, 3, 4},  // I vi IV V
    {0, 3, 4, 0},  // I IV V I
    {5, 3, 0, 4},  // vi IV I V
}};

// Semitones above the tonic of a degree in the seven-note scale the harmony uses; degrees past
// the scale continue into the next octaves, negative ones into the lower.
int DegreeSemitones(MusicScale scale, int degree) {
  const auto& steps = scale == MusicScale::Minor ? MinorSteps : MajorSteps;
  int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  int index = degree - octave * 7;
  return steps[static_cast<size_t>(index)] + 12 * octave;
}

// The pentatonic melody keeps only the pentatonic tones: a semitone offset moves to the
// nearest one at or below it.
int SnapToMelodyScale(MusicScale scale, int semitones) {
  if (scale != MusicScale::Pentatonic) return semitones;
  int octave = semitones >= 0 ? semitones / 12 : -((-semitones + 11) / 12);
  int within = semitones - octave * 12;
  int best = 0;
  for (int s : PentatonicSteps)
    if (s <= within) best = s;
  return best + 12 * octave;
}

struct MotifNote {
  int Slot;    // eighth-note slot in the bar
  int Length;  // eighth notes
  int Degree;  // scale degrees above the chord's root
};
using Motif = std::vector<MotifNote>;

// A bar of melody as a walk over the scale, landing on chord tones on the strong beats.
Motif MakeMotif(SynthRandom& random, bool cadence) {
  Motif motif;
  int degree = random.Range(0, 5);
  for (int slot = 0; slot < EighthSlots;) {
    bool strong = slot % 4 == 0;
    if (cadence && slot >= 6) {
      motif.push_back({slot, EighthSlots - slot, 7});  // the tonic an octave up, held to the bar's end
      break;
    }
    if (slot != 0 && !strong && random.Chance(0.25f)) {
      ++slot;
      continue;
    }
    if (strong) {
      constexpr std::array<int, 4> chordTones{0, 2, 4, 7};
      degree = chordTones[static_cast<size_t>(random.Range(0, 4))];
    } else {
      degree = std::clamp(degree + random.Range(-2, 3), -2, 9);
    }
    int length = (slot + 1 < EighthSlots && random.Chance(0.3f)) ? 2 : 1;
    motif.push_back({slot, length, degree});
    slot += length;
  }
  return motif;
}

struct BassNote {
  int Step;    // sixteenth in the bar
  int Length;  // sixteenths
  int Degree;  // scale degrees above the chord's root (7 = octave)
};

const std::vector<BassNote>& BassPattern(int which) {
  static const std::array<std::vector<BassNote>, 3> patterns{{
      {{0, 3, 0}, {4, 3, 0}, {8, 3, 0}, {12, 3, 0}},
      {{0, 2, 0}, {2, 2, 7}, {4, 2, 0}, {6, 2, 4}, {8, 2, 0}, {10, 2, 7}, {12, 2, 0}, {14, 2, 4}},
      {{0, 6, 0}, {6, 2, 4}, {8, 4, 0}, {12, 4, 7}},
  }};
  return patterns[static_cast<size_t>(which)];
}

// The circular stereo mix: a note that runs past the loop's end continues at its start.
class LoopMix {
 public:
  LoopMix(size_t frames, double framesPerStep) : _left(frames, 0.f), _right(frames, 0.f), _perStep(framesPerStep) {}

  double StepSeconds() const { return _perStep / Synth::SampleRate; }

  // pan from -1 (left) to 1 (right), equal power.
  void Add(const SynthLayer& layer, uint32_t seed, int step, float pan) {
    const std::vector<float> note = Synth::RenderLayer(layer, seed);
    const double angle = (static_cast<double>(pan) + 1.0) * std::numbers::pi / 4.0;
    const auto gainLeft = static_cast<float>(std::cos(angle));
    const auto gainRight = static_cast<float>(std::sin(angle));
    const size_t frames = _left.size();
    size_t at = static_cast<size_t>(std::llround(step * _perStep)) % frames;
    for (float v : note) {
      _left[at] += v * gainLeft;
      _right[at] += v * gainRight;
      if (++at == frames) at = 0;
    }
  }

  std::vector<float> Interleaved() const {
    std::vector<float> out(_left.size() * 2);
    for (size_t i = 0; i < _left.size(); ++i) {
      out[2 * i] = _left[i];
      out[2 * i + 1] = _right[i];
    }
    return out;
  }

 private:
  std::vector<float> _left, _right;
  double _perStep;
};

SynthLayer Note(Waveform wave, double midi, double seconds, float volume, Envelope env, float duty = 0.5f) {
  SynthLayer l;
  l.Wave = wave;
  l.Frequency = static_cast<float>(MusicGenerator::NoteFrequency(midi));
  l.Duration = static_cast<float>(seconds);
  l.Volume = volume;
  l.Duty = duty;
  l.Env = env;
  return l;
}

void AddDrums(LoopMix& mix, int bar, int kickVariant, uint32_t seed) {
  const int base = bar * StepsPerBar;
  SynthLayer kick;
  kick.Wave = Waveform::Sine;
  kick.Frequency = 150.f;
  kick.EndFrequency = 45.f;
  kick.Duration = 0.12f;
  kick.Volume = 0.55f;
  kick.Env = {0.001f, 0.12f, 0.f, 0.02f};
  std::array<int, 3> kicks{0, 8, kickVariant == 0 ? -1 : (kickVariant == 1 ? 10 : 6)};
  for (int k : kicks)
    if (k >= 0) mix.Add(kick, seed, base + k, 0.f);

  SynthLayer snare;
  snare.Wave = Waveform::Noise;
  snare.Frequency = 9000.f;
  snare.Duration = 0.11f;
  snare.Volume = 0.28f;
  snare.Env = {0.001f, 0.11f, 0.f, 0.02f};
  SynthLayer snareBody = kick;
  snareBody.Wave = Waveform::Triangle;
  snareBody.Frequency = 230.f;
  snareBody.EndFrequency = 170.f;
  snareBody.Duration = 0.05f;
  snareBody.Volume = 0.18f;
  for (int k : {4, 12}) {
    mix.Add(snare, seed + 1, base + k, 0.1f);
    mix.Add(snareBody, seed, base + k, 0.1f);
  }

  SynthLayer hat;
  hat.Wave = Waveform::Noise;
  hat.Frequency = 44100.f;
  hat.Duration = 0.025f;
  hat.Env = {0.001f, 0.025f, 0.f, 0.01f};
  for (int k = 0; k < StepsPerBar; k += 2) {
    hat.Volume = k % 4 == 2 ? 0.11f : 0.07f;  // off-beat eighths a little louder
    mix.Add(hat, seed + 2, base + k, 0.35f);
  }
}

}  // namespace

double MusicGenerator::NoteFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0); }

size_t MusicGenerator::LoopFrames(const MusicParams& m) {
  const double seconds = m.Bars * 4.0 * 60.0 / m.Tempo;
  return static_cast<size_t>(std::llround(seconds * Synth::SampleRate));
}

AudioClipPtr MusicGenerator::Render(const SynthDescriptor& d) {
  const MusicParams& m = d.Music;
  SynthRandom random(d.Seed);
  const auto& progression = Progressions[static_cast<size_t>(random.Range(0, static_cast<int>(Progressions.size())))];
  const Motif motifA = MakeMotif(random, false);
  const Motif motifB = MakeMotif(random, false);
  const Motif cadence = MakeMotif(random, true);
  const auto& bass = BassPattern(random.Range(0, 3));
  const int kickVariant = random.Range(0, 3);
  const uint32_t drumSeed = random.Next();

  const size_t frames = LoopFrames(m);
  LoopMix mix(frames, static_cast<double>(frames) / (m.Bars * StepsPerBar));
  const double step = mix.StepSeconds();
  const double leadRoot = m.RootNote + 12;
  const double bassRoot = m.RootNote - 12;
  const Envelope leadEnv{0.004f, 0.08f, 0.55f, 0.05f};
  const Envelope bassEnv{0.004f, 0.12f, 0.6f, 0.03f};

  for (int bar = 0; bar < m.Bars; ++bar) {
    const int chord = progression[static_cast<size_t>(bar % 4)];
    const int phrase = bar % 4;
    const bool lastBar = bar == m.Bars - 1;
    const Motif& motif = (lastBar && m.Bars > 1) || phrase == 3 ? cadence : (phrase == 1 ? motifB : motifA);
    const int barStep = bar * StepsPerBar;
    // The cadence resolves onto the tonic, whatever the bar's chord.
    const int motifRoot = &motif == &cadence ? 0 : chord;
    for (const MotifNote& n : motif) {
      const int semis = SnapToMelodyScale(m.Scale, DegreeSemitones(m.Scale, motifRoot + n.Degree));
      const double held = n.Length * 2 * step * 0.85;
      mix.Add(Note(m.Lead, leadRoot + semis, held, 0.2f, leadEnv, 0.25f), 0, barStep + n.Slot * 2, -0.2f);
    }
    for (const BassNote& n : bass) {
      const int semis = DegreeSemitones(m.Scale, chord + n.Degree) - (chord >= 4 ? 12 : 0);
      mix.Add(Note(m.Bass, bassRoot + semis, n.Length * step * 0.9, 0.35f, bassEnv), 0, barStep + n.Step, 0.f);
    }
    if (m.Drums) AddDrums(mix, bar, kickVariant, drumSeed);
  }

  std::vector<float> samples = mix.Interleaved();
  for (float& s : samples) s *= d.Gain;
  Synth::LimitPeak(samples);
  return AudioClip::Create(d.Name, 2, std::move(samples), Synth::SampleRate);
}

}  // namespace platform
