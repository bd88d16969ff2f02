#pragma once
// The synthesiser: every sound the game plays is made here from parameters, none is loaded.
//
// Building blocks, each usable alone:
//   Oscillator      one waveform at a phase (sine, square with a duty cycle, triangle, saw)
//   EnvelopeLevel   an attack-decay-sustain-release level at a time into a note
//   RenderLayer     one enveloped note with an exponential frequency sweep, or a noise burst
//   Render          a whole descriptor: layers mixed at their delays, gain, peak limiting;
//                   music descriptors go to MusicGenerator
// Tone, Sweep and NoiseBurst are one-layer shortcuts.
//
// Rendering is deterministic: the same descriptor and seed give the same samples.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SynthDescriptor.h"

namespace platform {

class Synth {
 public:
  static constexpr int SampleRate = AudioClip::DefaultSampleRate;
  // Rendered clips peak at most here, a little under full scale, so layered sounds are scaled
  // down rather than clipped.
  static constexpr float PeakCeiling = 0.95f;
  // The shortest attack and release a note gets, in seconds, whatever the descriptor says: a
  // note that starts or stops at full level clicks.
  static constexpr float MinAttack = 0.001f;
  static constexpr float MinRelease = 0.002f;

  // One cycle of a tone, phase in cycles [0, 1); from -1 to 1. Noise has no cycle and reads 0.
  static float Oscillator(Waveform wave, double phase, float duty = 0.5f);

  // The level (0 to 1) t seconds after a note's start when its release begins at `held`
  // seconds. Attack rises linearly to 1, decay falls to the sustain level, release falls
  // linearly to 0 from wherever the level was.
  static float EnvelopeLevel(const Envelope& env, double t, double held);

  // One layer's note, from its start (its Delay is the caller's business): Duration plus
  // Release seconds of mono samples at the given rate. Noise layers draw from the seed.
  static std::vector<float> RenderLayer(const SynthLayer& layer, uint32_t seed, int sampleRate = SampleRate);

  // Scales the samples so their peak is at most ceiling; quieter buffers are left untouched.
  static void LimitPeak(std::vector<float>& samples, float ceiling = PeakCeiling);

  // The descriptor as a clip named after it: effects mono, music stereo. Null, with a warning
  // naming the problem, when the descriptor does not validate.
  static AudioClipPtr Render(const SynthDescriptor& descriptor);

  static AudioClipPtr Tone(std::string name, Waveform wave, float frequency, float seconds, float volume = 0.5f);
  static AudioClipPtr Sweep(std::string name, Waveform wave, float fromHz, float toHz, float seconds,
                            float volume = 0.5f);
  // White noise when rateHz is the sample rate; lower rates sound darker.
  static AudioClipPtr NoiseBurst(std::string name, float seconds, float volume = 0.5f,
                                 float rateHz = static_cast<float>(SampleRate), uint32_t seed = 1);

  // Frames for a length in seconds at the synthesiser's rate.
  static size_t FramesFor(double seconds, int sampleRate = SampleRate);
};

}  // namespace platform
