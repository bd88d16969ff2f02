/*
 * Computes sound samples from parameters. Render validates the descriptor, hands music to
 * MusicGenerator, and otherwise adds each layer's note into one mono buffer at its delay, applies
 * the gain and limits the peak. RenderLayer shapes a waveform with an envelope sample by sample
 * and does no checking itself, though it divides by the layer's frequency. Tone, Sweep and
 * NoiseBurst go through the same Render, so they too return null when their arguments don't
 * validate.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/MusicGenerator.h"
#include "platform/audio/SynthRandom.h"
#include "platform/util/Log.h"

namespace platform {

// Rounds up so that a partial frame is still covered; zero, negative and NaN lengths give 0. At
// 44100 Hz, 0.3f comes to about 13230.0005 frames, which the margin turns into 13230 instead of
// 13231.
size_t Synth::FramesFor(double seconds, int sampleRate) {
  if (!(seconds > 0)) return 0;
  // The margin of a hundredth of a frame keeps a length given as a float (0.3f is a little over
  // 0.3) from gaining a frame through rounding noise.
  return static_cast<size_t>(std::ceil(seconds * sampleRate - 0.01));
}

float Synth::Oscillator(Waveform wave, double phase, float duty) {
  switch (wave) {
    case Waveform::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case Waveform::Square: return phase < duty ? 1.f : -1.f;
    // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives the peak of 1.
    case Waveform::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
    case Waveform::Saw: return static_cast<float>(2.0 * phase - 1.0);
    case Waveform::Noise: return 0.f;
  }
  return 0.f;
}

// The release scales the level reached at held, so a note let go during its attack or decay fades
// without a jump. With attack 0.01, decay 0.1, sustain 0.5 and held 0.06 the level at held is
// 0.75; with release 0.2 it has halved to 0.375 at t = 0.16.
float Synth::EnvelopeLevel(const Envelope& env, double t, double held) {
  if (t < 0) return 0.f;
  const double attack = std::max<double>(env.Attack, MinAttack);
  auto before = [&](double x) {
    if (x < attack) return x / attack;
    if (env.Decay > 0 && x < attack + env.Decay) return 1.0 - (1.0 - env.Sustain) * (x - attack) / env.Decay;
    return static_cast<double>(env.Sustain);
  };
  if (t < held) return static_cast<float>(before(t));
  const double release = std::max<double>(env.Release, MinRelease);
  const double left = 1.0 - (t - held) / release;
  return left > 0 ? static_cast<float>(before(held) * left) : 0.f;
}

std::vector<float> Synth::RenderLayer(const SynthLayer& layer, uint32_t seed, int sampleRate) {
  const size_t frames = FramesFor(static_cast<double>(layer.Duration) + layer.Env.Release, sampleRate);
  std::vector<float> out(frames, 0.f);
  // A release shorter than the minimum starts earlier instead of running past the note's end,
  // so the note keeps the length the descriptor gives it.
  Envelope env = layer.Env;
  double held = layer.Duration;
  if (env.Release < MinRelease) {
    // With a Duration of 0.1 s and no Release, held becomes 0.098 s and the 0.002 s fade ends at
    // 0.1 s.
    held = std::max(0.0, held + env.Release - MinRelease);
    env.Release = MinRelease;
  }

  const double rate = sampleRate;
  double frequency = layer.Frequency;
  const double endFrequency = layer.EndFrequency > 0 ? layer.EndFrequency : layer.Frequency;
  // An exponential glide is a constant ratio per sample; it stops at the end of the held time.
  const size_t sweepFrames = std::max<size_t>(1, FramesFor(layer.Duration, sampleRate));
  // From 440 to 880 Hz over 1000 frames the step is 2^(1/1000); the frequency arrives at 880 Hz
  // and stays there through the release.
  const double step = std::pow(endFrequency / frequency, 1.0 / static_cast<double>(sweepFrames));
  const bool sweeping = endFrequency != frequency;

  SynthRandom random(seed);
  float heldValue = random.Signed();
  double phase = 0;
  for (size_t i = 0; i < frames; ++i) {
    float v;
    if (layer.Wave == Waveform::Noise) {
      v = heldValue;
      // A value is held until the phase completes a cycle. At a frequency equal to the sample rate
      // each sample gets a new value; at half of it, each value lasts two samples.
      phase += frequency / rate;
      if (phase >= 1) {
        phase -= std::floor(phase);
        heldValue = random.Signed();
      }
    } else {
      v = Oscillator(layer.Wave, phase, layer.Duty);
      phase += frequency / rate;
      phase -= std::floor(phase);
    }
    out[i] = v * layer.Volume * EnvelopeLevel(env, static_cast<double>(i) / rate, held);
    if (sweeping && i < sweepFrames) frequency *= step;
  }
  return out;
}

void Synth::LimitPeak(std::vector<float>& samples, float ceiling) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak <= ceiling || peak == 0) return;
  const float scale = ceiling / peak;
  for (float& s : samples) s *= scale;
}

AudioClipPtr Synth::Render(const SynthDescriptor& d) {
  if (auto problem = ValidateSynthDescriptor(d)) {
    Log::Warning("The synthesiser can't render " + *problem);
    return nullptr;
  }
  if (d.Kind == SynthKind::Music) return MusicGenerator::Render(d);

  std::vector<float> mix(FramesFor(SynthDescriptorSeconds(d)), 0.f);
  for (size_t i = 0; i < d.Layers.size(); ++i) {
    const SynthLayer& layer = d.Layers[i];
    // Gives each layer its own noise. A plain Seed + i would make layer 1 of seed 1 sound like
    // layer 0 of seed 2. Unsigned overflow wraps, so the result stays repeatable.
    const uint32_t seed = d.Seed * 2654435761u + static_cast<uint32_t>(i);
    std::vector<float> note = RenderLayer(layer, seed);
    const auto offset = static_cast<size_t>(std::lround(static_cast<double>(layer.Delay) * SampleRate));
    // The delay and the two lengths are rounded separately, so a note can reach slightly past the
    // mix; the bound drops that excess.
    for (size_t k = 0; k < note.size() && offset + k < mix.size(); ++k) mix[offset + k] += note[k];
  }
  for (float& s : mix) s *= d.Gain;
  LimitPeak(mix);
  return AudioClip::Create(d.Name, 1, std::move(mix), SampleRate);
}

namespace {
AudioClipPtr OneLayer(std::string name, SynthLayer layer, uint32_t seed = 1) {
  SynthDescriptor d;
  d.Name = std::move(name);
  d.Seed = seed;
  d.Layers.push_back(layer);
  return Synth::Render(d);
}
}  // namespace

AudioClipPtr Synth::Tone(std::string name, Waveform wave, float frequency, float seconds, float volume) {
  SynthLayer l;
  l.Wave = wave;
  l.Frequency = frequency;
  l.Duration = seconds;
  l.Volume = volume;
  // With no release given, RenderLayer takes its minimum fade out of the held time, so the clip
  // still lasts the seconds asked for.
  l.Env = {MinAttack, 0.f, 1.f, 0.f};
  return OneLayer(std::move(name), l);
}

AudioClipPtr Synth::Sweep(std::string name, Waveform wave, float fromHz, float toHz, float seconds, float volume) {
  SynthLayer l;
  l.Wave = wave;
  l.Frequency = fromHz;
  l.EndFrequency = toHz;
  l.Duration = seconds;
  l.Volume = volume;
  l.Env = {MinAttack, 0.f, 1.f, 0.f};
  return OneLayer(std::move(name), l);
}

AudioClipPtr Synth::NoiseBurst(std::string name, float seconds, float volume, float rateHz, uint32_t seed) {
  SynthLayer l;
  l.Wave = Waveform::Noise;
  l.Frequency = rateHz;
  l.Duration = seconds;
  l.Volume = volume;
  // A burst: a fast attack and a decay to silence across the whole length.
  l.Env = {MinAttack, seconds, 0.f, 0.f};
  return OneLayer(std::move(name), l, seed);
}

}  // namespace platform
