// The synthesiser: waveforms and envelopes measured on the samples, every preset rendered, data
// descriptors validated, music loops deterministic and seamless, and the named clip bank.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/audio/MusicGenerator.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthBank.h"
#include "platform/audio/SynthPresets.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

// Sign changes of one channel: two per cycle of a tone.
int ZeroCrossings(const AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, clip.FrameCount());
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i)
    if ((clip.SampleAt(i - 1, 0) < 0) != (clip.SampleAt(i, 0) < 0)) ++crossings;
  return crossings;
}

bool AllFinite(const AudioClip& clip) {
  for (float s : clip.Samples())
    if (!std::isfinite(s)) return false;
  return true;
}

SynthLayer FlatLayer(Waveform wave, float hz, float seconds, float volume) {
  SynthLayer l;
  l.Wave = wave;
  l.Frequency = hz;
  l.Duration = seconds;
  l.Volume = volume;
  l.Env = {0.001f, 0.f, 1.f, 0.f};
  return l;
}

SynthDescriptor EffectOf(std::string name, std::vector<SynthLayer> layers) {
  SynthDescriptor d;
  d.Name = std::move(name);
  d.Layers = std::move(layers);
  return d;
}

}  // namespace

TEST(SynthTest, TonesHaveTheirFrequencyAndDutyCycle) {
  auto sine = Synth::Tone("sine", Waveform::Sine, 441.f, 1.f);
  ASSERT_NE(sine, nullptr);
  EXPECT_EQ(sine->FrameCount(), 44100u);
  EXPECT_NEAR(ZeroCrossings(*sine), 2 * 441, 2);

  auto square = Synth::Render(EffectOf("square", {[] {
    SynthLayer l = FlatLayer(Waveform::Square, 100.f, 1.f, 0.5f);
    l.Duty = 0.25f;
    return l;
  }()}));
  ASSERT_NE(square, nullptr);
  size_t high = 0;
  for (float s : square->Samples()) high += s > 0;
  EXPECT_NEAR(static_cast<double>(high) / square->FrameCount(), 0.25, 0.01);

  for (Waveform wave : {Waveform::Triangle, Waveform::Saw}) {
    auto clip = Synth::Tone("t", wave, 220.5f, 1.f);
    EXPECT_NEAR(ZeroCrossings(*clip), 441, 3) << WaveformName(wave);
  }
}

TEST(SynthTest, SweepGlidesExponentiallyBetweenItsFrequencies) {
  // An exponential glide from f0 to f1 over T seconds covers (f1 - f0) T / ln(f1 / f0) cycles;
  // a linear glide would cover (f0 + f1) T / 2 = 1100, far from 782.
  auto up = Synth::Sweep("up", Waveform::Sine, 200.f, 2000.f, 1.f);
  const double cycles = 1800.0 / std::log(10.0);
  EXPECT_NEAR(ZeroCrossings(*up), 2 * cycles, 6);
  const size_t tenth = up->FrameCount() / 10;
  EXPECT_LT(ZeroCrossings(*up, 0, tenth) * 5, ZeroCrossings(*up, 9 * tenth));

  auto down = Synth::Sweep("down", Waveform::Sine, 2000.f, 200.f, 1.f);
  EXPECT_NEAR(ZeroCrossings(*down), 2 * cycles, 6);
}

TEST(SynthTest, EnvelopeLevelsThroughAttackDecaySustainRelease) {
  const Envelope env{0.1f, 0.2f, 0.5f, 0.4f};
  const double held = 1.0;
  struct Case {
    double T;
    float Level;
  } cases[] = {
      {-0.1, 0.f},  {0.0, 0.f},  {0.05, 0.5f}, {0.1, 1.f},  {0.2, 0.75f},
      {0.3, 0.5f},  {0.9, 0.5f}, {1.2, 0.25f}, {1.4, 0.f}, {5.0, 0.f},
  };
  for (const Case& c : cases) EXPECT_NEAR(Synth::EnvelopeLevel(env, c.T, held), c.Level, 1e-4) << "t=" << c.T;
  // Released during the attack, the level falls from where it had got to, not from the top.
  EXPECT_NEAR(Synth::EnvelopeLevel(env, 0.05 + 0.2, 0.05), 0.25f, 1e-4);
}

TEST(SynthTest, LayersMixAtTheirDelaysAndLoudMixesAreScaledNotClipped) {
  SynthLayer late = FlatLayer(Waveform::Sine, 300.f, 0.2f, 0.5f);
  late.Delay = 0.1f;
  auto clip = Synth::Render(EffectOf("late", {FlatLayer(Waveform::Sine, 300.f, 0.05f, 0.f), late}));
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->FrameCount(), Synth::FramesFor(0.3));
  float before = 0;
  for (size_t i = 0; i < Synth::FramesFor(0.1); ++i) before = std::max(before, std::fabs(clip->SampleAt(i, 0)));
  EXPECT_EQ(before, 0.f);
  EXPECT_GT(clip->Peak(), 0.4f);

  // Three full-scale layers in phase would reach 3; the limiter scales the whole mix down to the
  // ceiling, so its shape is the single layer's, not a waveform clamped flat at 1.
  auto single = Synth::Render(EffectOf("single", {FlatLayer(Waveform::Sine, 200.f, 0.2f, 0.3f)}));
  auto loud = Synth::Render(EffectOf("loud", {FlatLayer(Waveform::Sine, 200.f, 0.2f, 1.f),
                                              FlatLayer(Waveform::Sine, 200.f, 0.2f, 1.f),
                                              FlatLayer(Waveform::Sine, 200.f, 0.2f, 1.f)}));
  EXPECT_NEAR(loud->Peak(), Synth::PeakCeiling, 1e-3);
  ASSERT_EQ(loud->FrameCount(), single->FrameCount());
  const float loudPeak = loud->Peak(), singlePeak = single->Peak();
  float shapeError = 0;
  for (size_t i = 0; i < loud->FrameCount(); ++i)
    shapeError = std::max(shapeError, std::fabs(loud->SampleAt(i, 0) / loudPeak - single->SampleAt(i, 0) / singlePeak));
  EXPECT_LT(shapeError, 1e-4f);
}

TEST(SynthTest, NoiseIsSeededAndItsRateShapesIt) {
  auto a = Synth::NoiseBurst("n", 0.2f, 0.5f, 44100.f, 7);
  auto b = Synth::NoiseBurst("n", 0.2f, 0.5f, 44100.f, 7);
  auto c = Synth::NoiseBurst("n", 0.2f, 0.5f, 44100.f, 8);
  EXPECT_EQ(a->Samples(), b->Samples());
  EXPECT_NE(a->Samples(), c->Samples());
  // A slow sample-and-hold changes value far less often than white noise.
  auto dark = Synth::NoiseBurst("n", 0.2f, 0.5f, 500.f, 7);
  EXPECT_LT(ZeroCrossings(*dark) * 10, ZeroCrossings(*a));
}

TEST(SynthTest, EveryPresetTheGameNamesRendersCleanly) {
  const char* effects[] = {"ui_click", "coin",    "buy",   "sell",        "equip",      "rotate", "hit",
                           "hit_heavy", "shield", "heal",  "mana",        "throw",      "monster_die",
                           "player_die", "win",   "lose",  "countdown",   "warning",    "levelup", "reroll"};
  for (const char* name : effects) {
    SCOPED_TRACE(name);
    const SynthDescriptor* d = SynthPresets::Find(name);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(ValidateSynthDescriptor(*d), std::nullopt);
    auto clip = Synth::Render(*d);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->FrameCount(), Synth::FramesFor(SynthDescriptorSeconds(*d)));
    EXPECT_GT(clip->Duration(), 0.02);
    EXPECT_LT(clip->Duration(), 2.0);
    EXPECT_TRUE(AllFinite(*clip));
    EXPECT_LE(clip->Peak(), Synth::PeakCeiling + 1e-6f);
    EXPECT_GT(clip->Peak(), 0.1f);
    // Starts and ends at silence: no click at either end.
    EXPECT_LT(std::fabs(clip->Samples().front()), 0.02f);
    EXPECT_LT(std::fabs(clip->Samples().back()), 0.02f);
  }
  for (const char* name : {"bgm_lobby", "bgm_battle", "bgm_manage"}) {
    SCOPED_TRACE(name);
    const SynthDescriptor* d = SynthPresets::Find(name);
    ASSERT_NE(d, nullptr);
    auto clip = Synth::Render(*d);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_GE(clip->Duration(), 8.0);
    EXPECT_LE(clip->Duration(), 16.0);
    EXPECT_TRUE(AllFinite(*clip));
    EXPECT_LE(clip->Peak(), Synth::PeakCeiling + 1e-6f);
    EXPECT_GT(clip->Peak(), 0.3f);
  }
  EXPECT_EQ(SynthPresets::Find("no_such_sound"), nullptr);
}

TEST(SynthTest, MusicLoopIsDeterministicExactAndSeamless) {
  SynthDescriptor d = *SynthPresets::Find("bgm_battle");
  auto first = Synth::Render(d);
  auto again = Synth::Render(d);
  EXPECT_EQ(first->Samples(), again->Samples());
  d.Seed += 1;
  auto other = Synth::Render(d);
  EXPECT_NE(first->Samples(), other->Samples());

  // Exactly the bars' length: 8 bars of 4 beats at 150 beats a minute is 12.8 s.
  EXPECT_EQ(first->FrameCount(), 564480u);
  EXPECT_EQ(first->FrameCount(), MusicGenerator::LoopFrames(d.Music));

  // Tails that ran past the end were mixed into the start, so wrapping from the last frame to
  // the first is no bigger a step than the loop takes anywhere inside.
  for (int c = 0; c < 2; ++c) {
    float largestStep = 0;
    for (size_t i = 1; i < first->FrameCount(); ++i)
      largestStep = std::max(largestStep, std::fabs(first->SampleAt(i, c) - first->SampleAt(i - 1, c)));
    const float wrap = std::fabs(first->SampleAt(0, c) - first->SampleAt(first->FrameCount() - 1, c));
    EXPECT_LE(wrap, largestStep * 0.5f) << "channel " << c;
  }

  // Both halves of the loop hold music, not one phrase and silence.
  auto energy = [&](size_t from, size_t to) {
    double e = 0;
    for (size_t i = from; i < to; ++i) e += first->SampleAt(i, 0) * first->SampleAt(i, 0);
    return e / static_cast<double>(to - from);
  };
  const size_t half = first->FrameCount() / 2;
  EXPECT_GT(energy(0, half), 1e-3);
  EXPECT_GT(energy(half, first->FrameCount()), 1e-3);
}

TEST(SynthTest, MusicTailsPastTheLoopsEndSoundAtItsStart) {
  // At 300 beats a minute the closing note's release runs past the end of the bar. Every note
  // starts from silence, so the loop's first frame can only be non-zero if that tail was mixed
  // back in at the start rather than cut off.
  SynthDescriptor d;
  d.Name = "fast";
  d.Kind = SynthKind::Music;
  d.Music.Tempo = 300.f;
  d.Music.Bars = 1;
  d.Music.Drums = false;
  auto clip = Synth::Render(d);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->FrameCount(), Synth::FramesFor(0.8));
  EXPECT_NE(clip->SampleAt(0, 0), 0.f);
  EXPECT_NE(clip->SampleAt(0, 1), 0.f);
}

TEST(SynthTest, BadDescriptorsAreRefusedNamingTheField) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto layer = [](auto change) {
    SynthDescriptor d = EffectOf("bad", {FlatLayer(Waveform::Sine, 440.f, 0.1f, 0.5f)});
    change(d.Layers[0]);
    return d;
  };
  auto music = [](auto change) {
    SynthDescriptor d;
    d.Name = "bad";
    d.Kind = SynthKind::Music;
    change(d.Music);
    return d;
  };
  struct Case {
    SynthDescriptor D;
    std::string Fragment;
  } cases[] = {
      {EffectOf("", {FlatLayer(Waveform::Sine, 440.f, 0.1f, 0.5f)}), "without a name"},
      {EffectOf("bad", {}), "at least one layer"},
      {layer([](SynthLayer& l) { l.Frequency = 0; }), "layer 0: Frequency"},
      {layer([](SynthLayer& l) { l.Frequency = 30000; }), "Frequency"},
      {layer([](SynthLayer& l) { l.EndFrequency = -5; }), "EndFrequency"},
      {layer([&](SynthLayer& l) { l.Duration = nan; }), "Duration"},
      {layer([](SynthLayer& l) { l.Duration = 1e9f; }), "Duration"},
      {layer([](SynthLayer& l) { l.Delay = -0.1f; }), "Delay"},
      {layer([](SynthLayer& l) { l.Delay = 59.95f; }), "more than the 60 s"},
      {layer([&](SynthLayer& l) { l.Volume = nan; }), "Volume"},
      {layer([](SynthLayer& l) { l.Duty = 1.f; }), "Duty"},
      {layer([](SynthLayer& l) { l.Env.Sustain = 2.f; }), "Sustain"},
      {layer([](SynthLayer& l) { l.Env.Release = -1.f; }), "Release"},
      {music([](MusicParams& m) { m.Tempo = 10.f; }), "Tempo"},
      {music([](MusicParams& m) { m.Bars = 0; }), "Bars"},
      {music([](MusicParams& m) { m.RootNote = 200; }), "RootNote"},
      {music([](MusicParams& m) { m.Lead = Waveform::Noise; }), "not noise"},
      {music([](MusicParams& m) {
         m.Bars = 32;
         m.Tempo = 60.f;
       }),
       "more than the 60 s"},
  };
  for (const Case& c : cases) {
    auto problem = ValidateSynthDescriptor(c.D);
    ASSERT_TRUE(problem.has_value()) << c.Fragment;
    EXPECT_NE(problem->find(c.Fragment), std::string::npos) << *problem;
    LogCapture log;
    EXPECT_EQ(Synth::Render(c.D), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.Fragment));
  }
}

TEST(SynthTest, NamesParseAsDataSpellsThem) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise})
    EXPECT_EQ(ParseWaveform(WaveformName(w)), w);
  EXPECT_EQ(ParseWaveform("Sine"), std::nullopt);
  EXPECT_EQ(ParseSynthKind("music"), SynthKind::Music);
  EXPECT_EQ(ParseMusicScale("pentatonic"), MusicScale::Pentatonic);
  EXPECT_EQ(ParseMusicScale("dorian"), std::nullopt);
}

TEST(SynthTest, ClipsRefuseMalformedPcmAndSanitiseSamples) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto clip = AudioClip::Create("c", 2, {nan, 3.f, -7.f, 0.25f});
  EXPECT_EQ(clip->Samples(), (std::vector<float>{0.f, 1.f, -1.f, 0.25f}));
  EXPECT_EQ(clip->FrameCount(), 2u);
  EXPECT_THROW(AudioClip::Create("c", 3, {0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(AudioClip::Create("c", 2, {0, 0, 0}), std::invalid_argument);
  EXPECT_THROW(AudioClip::Create("c", 1, {0}, 0), std::invalid_argument);
  EXPECT_NE(AudioClip::Create("a", 1, {})->Id(), AudioClip::Create("a", 1, {})->Id());
}

TEST(SynthBankTest, RendersOnceByNameAndTakesContentFromData) {
  SynthBank bank;
  EXPECT_TRUE(bank.Has("coin"));
  EXPECT_TRUE(bank.Has("bgm_lobby"));
  auto coin = bank.Get("coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(bank.Get("coin"), coin);

  {
    LogCapture log;
    EXPECT_EQ(bank.Get("fanfare"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fanfare"));
  }

  // Content adds a sound, then replaces it: the next Get renders the new one, and the clip
  // handed out before stays as it was.
  EXPECT_EQ(bank.Add(EffectOf("fanfare", {FlatLayer(Waveform::Square, 523.f, 0.3f, 0.4f)})), std::nullopt);
  auto first = bank.Get("fanfare");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(bank.Add(EffectOf("fanfare", {FlatLayer(Waveform::Square, 523.f, 0.5f, 0.4f)})), std::nullopt);
  auto second = bank.Get("fanfare");
  EXPECT_NE(second, first);
  EXPECT_EQ(second->FrameCount(), Synth::FramesFor(0.5));
  EXPECT_EQ(first->FrameCount(), Synth::FramesFor(0.3));

  // A bad replacement is refused and the sound keeps its last good form.
  auto problem = bank.Add(EffectOf("fanfare", {FlatLayer(Waveform::Square, -1.f, 0.5f, 0.4f)}));
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(bank.Get("fanfare"), second);

  SynthBank empty(WithPresets::No);
  EXPECT_TRUE(empty.Names().empty());
}
