/*
 * Checks sound descriptors before they are rendered, works out how long they last, and maps enum
 * values to and from their text names. ValidateSynthDescriptor checks the name and gain, then the
 * music parameters or each layer, and last the total length, which is computed from the values
 * just checked. It stops at the first problem and returns it as a message; an empty optional means
 * the descriptor may be rendered.
 */
#include "platform/audio/SynthDescriptor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace platform {
namespace {

// NaN fails every comparison, so a range test written this way refuses it too.
bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// Streams print floats compactly, 0.95 where std::to_string would give 0.950000, which keeps the
// messages readable.
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// Reports the first field out of range, with the layer's zero-based index. Noise has its own upper
// limit because its Frequency is the rate at which new random values are drawn, not a pitch.
std::optional<std::string> CheckLayer(const SynthLayer& l, size_t index) {
  std::string at = "layer " + std::to_string(index) + ": ";
  const float top = l.Wave == Waveform::Noise ? SynthLimits::MaxNoiseRate : SynthLimits::MaxFrequency;
  if (!(l.Frequency > 0 && l.Frequency <= top))
    return at + "Frequency " + Num(l.Frequency) + " must be above 0 and at most " + Num(top) + " Hz";
  if (!(l.EndFrequency == 0 || Within(l.EndFrequency, 1.f, top)))
    return at + "EndFrequency " + Num(l.EndFrequency) + " must be 0 (no sweep) or 1 to " + Num(top) + " Hz";
  if (!(l.Duration > 0 && l.Duration <= SynthLimits::MaxClipSeconds))
    return at + "Duration " + Num(l.Duration) + " must be above 0 s and at most " + Num(SynthLimits::MaxClipSeconds) +
           " s";
  if (!Within(l.Delay, 0, SynthLimits::MaxClipSeconds))
    return at + "Delay " + Num(l.Delay) + " must be 0 to " + Num(SynthLimits::MaxClipSeconds) + " s";
  if (!Within(l.Volume, 0, SynthLimits::MaxVolume))
    return at + "Volume " + Num(l.Volume) + " must be 0 to " + Num(SynthLimits::MaxVolume);
  // Both ends are excluded: at 0 or 1 a square wave would never change sign. The test applies to
  // the other waveforms too, although they don't use Duty.
  if (!(l.Duty > 0 && l.Duty < 1)) return at + "Duty " + Num(l.Duty) + " must be between 0 and 1";
  const Envelope& e = l.Env;
  if (!Within(e.Attack, 0, SynthLimits::MaxClipSeconds)) return at + "Attack " + Num(e.Attack) + " must be 0 s or more";
  if (!Within(e.Decay, 0, SynthLimits::MaxClipSeconds)) return at + "Decay " + Num(e.Decay) + " must be 0 s or more";
  if (!Within(e.Release, 0, SynthLimits::MaxClipSeconds))
    return at + "Release " + Num(e.Release) + " must be 0 s or more";
  if (!Within(e.Sustain, 0, 1)) return at + "Sustain " + Num(e.Sustain) + " must be 0 to 1";
  return std::nullopt;
}

std::optional<std::string> CheckMusic(const MusicParams& m) {
  if (!Within(m.Tempo, SynthLimits::MinTempo, SynthLimits::MaxTempo))
    return "Tempo " + Num(m.Tempo) + " must be " + Num(SynthLimits::MinTempo) + " to " + Num(SynthLimits::MaxTempo) +
           " beats per minute";
  if (m.Bars < 1 || m.Bars > SynthLimits::MaxBars)
    return "Bars " + std::to_string(m.Bars) + " must be 1 to " + std::to_string(SynthLimits::MaxBars);
  if (m.RootNote < SynthLimits::MinRootNote || m.RootNote > SynthLimits::MaxRootNote)
    return "RootNote " + std::to_string(m.RootNote) + " must be " + std::to_string(SynthLimits::MinRootNote) + " to " +
           std::to_string(SynthLimits::MaxRootNote);
  if (m.Lead == Waveform::Noise || m.Bass == Waveform::Noise) return "Lead and Bass must be tones, not noise";
  return std::nullopt;
}

}  // namespace

// Music counts four beats to a bar: 8 bars at 120 beats per minute last 16 s. An effect lasts
// until its latest layer ends, so a layer with delay 0.1, duration 0.3 and release 0.2 makes it at
// least 0.6 s. Render sizes its buffer from this, so it has to count the same parts of a note as
// RenderLayer.
double SynthDescriptorSeconds(const SynthDescriptor& d) {
  if (d.Kind == SynthKind::Music) return static_cast<double>(d.Music.Bars) * 4.0 * 60.0 / d.Music.Tempo;
  double end = 0;
  for (const SynthLayer& l : d.Layers)
    end = std::max(end, static_cast<double>(l.Delay) + l.Duration + l.Env.Release);
  return end;
}

std::optional<std::string> ValidateSynthDescriptor(const SynthDescriptor& d) {
  std::string prefix = "sound '" + d.Name + "': ";
  if (d.Name.empty()) return std::string("sound without a name");
  if (!Within(d.Gain, 0, SynthLimits::MaxVolume))
    return prefix + "Gain " + Num(d.Gain) + " must be 0 to " + Num(SynthLimits::MaxVolume);
  if (d.Kind == SynthKind::Music) {
    if (auto problem = CheckMusic(d.Music)) return prefix + *problem;
  } else {
    if (d.Layers.empty()) return prefix + "an effect needs at least one layer";
    for (size_t i = 0; i < d.Layers.size(); ++i)
      if (auto problem = CheckLayer(d.Layers[i], i)) return prefix + *problem;
  }
  // Needed on top of the field limits: delay, duration and release may each be within
  // MaxClipSeconds and still add up to more. The negated comparison refuses NaN as well.
  double seconds = SynthDescriptorSeconds(d);
  if (!(seconds <= SynthLimits::MaxClipSeconds))
    return prefix + "renders " + Num(static_cast<float>(seconds)) + " s, more than the " +
           Num(SynthLimits::MaxClipSeconds) + " s a clip may last";
  return std::nullopt;
}

// Matches exactly and in lower case; other text gives an empty optional, leaving the error to the
// caller. A new waveform needs its name both here and in WaveformName.
std::optional<Waveform> ParseWaveform(std::string_view name) {
  if (name == "sine") return Waveform::Sine;
  if (name == "square") return Waveform::Square;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "saw") return Waveform::Saw;
  if (name == "noise") return Waveform::Noise;
  return std::nullopt;
}

std::optional<SynthKind> ParseSynthKind(std::string_view name) {
  if (name == "effect") return SynthKind::Effect;
  if (name == "music") return SynthKind::Music;
  return std::nullopt;
}

std::optional<MusicScale> ParseMusicScale(std::string_view name) {
  if (name == "major") return MusicScale::Major;
  if (name == "minor") return MusicScale::Minor;
  if (name == "pentatonic") return MusicScale::Pentatonic;
  return std::nullopt;
}

// The inverse of ParseWaveform. The views point at string literals, so they stay valid for the
// whole run; "?" stands for a value outside the enum, and ParseWaveform doesn't accept it back.
std::string_view WaveformName(Waveform wave) {
  switch (wave) {
    case Waveform::Sine: return "sine";
    case Waveform::Square: return "square";
    case Waveform::Triangle: return "triangle";
    case Waveform::Saw: return "saw";
    case Waveform::Noise: return "noise";
  }
  return "?";
}

}  // namespace platform
