/*
 * Builds a fixed table of sound descriptions once and looks entries up in it by name. Small
 * builders turn positional arguments into layers, effects and music loops; MakePresets combines
 * them, and SynthPresets::All keeps the finished vector, which Find searches. No audio is rendered
 * and no limits are checked here; both are left to whoever takes a descriptor.
 */
#include "platform/audio/SynthPresets.h"

#include <initializer_list>
#include <string>

namespace platform {
namespace {

// Note frequencies used below, in Hz.
constexpr float C5 = 523.25f, E5 = 659.26f, G5 = 783.99f, A5 = 880.f, B5 = 987.77f;
constexpr float C6 = 1046.5f, E6 = 1318.5f, G4 = 392.f, F4 = 349.23f, Eb4 = 311.13f, C4 = 261.63f;

// Delay, end frequency and duty are neighbouring floats, so a value in the wrong slot still
// compiles. The first ui_click layer passes 0, 900, 0.25: it starts at once, glides from 1400 to
// 900 Hz and is high for a quarter of each cycle.
SynthLayer Layer(Waveform wave, float hz, float seconds, float volume, Envelope env = {}, float delay = 0,
                 float endHz = 0, float duty = 0.5f) {
  SynthLayer l;
  l.Wave = wave;
  l.Frequency = hz;
  l.EndFrequency = endHz;
  l.Duration = seconds;
  l.Volume = volume;
  l.Env = env;
  l.Delay = delay;
  l.Duty = duty;
  return l;
}

// A plucked envelope: quick attack, falls to a low sustain.
constexpr Envelope Pluck{0.002f, 0.06f, 0.35f, 0.04f};
// A percussive envelope: falls to silence over the note.
Envelope Hit(float seconds) { return {0.001f, seconds, 0.f, 0.02f}; }
// A held envelope: stays at full level, short release.
constexpr Envelope Held{0.004f, 0.f, 1.f, 0.05f};

SynthDescriptor Effect(std::string name, uint32_t seed, std::initializer_list<SynthLayer> layers) {
  SynthDescriptor d;
  d.Name = std::move(name);
  d.Seed = seed;
  d.Layers = layers;
  return d;
}

// Notes one after another, each `gap` seconds after the previous.
std::vector<SynthLayer> Arpeggio(Waveform wave, std::initializer_list<float> notes, float gap, float seconds,
                                 float volume, Envelope env, float duty = 0.5f) {
  std::vector<SynthLayer> out;
  float delay = 0;
  for (float hz : notes) {
    out.push_back(Layer(wave, hz, seconds, volume, env, delay, 0, duty));
    // The gap counts from start to start, not from the end of a note: buy uses a gap of 0.06 s
    // with notes held 0.1 s, so they begin at 0, 0.06 and 0.12 s and overlap by 0.04 s.
    delay += gap;
  }
  return out;
}

SynthDescriptor WithLayers(SynthDescriptor d, const std::vector<SynthLayer>& extra) {
  d.Layers.insert(d.Layers.end(), extra.begin(), extra.end());
  return d;
}

// Bass, Drums and Gain keep their defaults, so each loop made here has a triangle bass and drums,
// and Layers stays empty.
SynthDescriptor Music(std::string name, uint32_t seed, float tempo, int bars, int root, MusicScale scale,
                      Waveform lead) {
  SynthDescriptor d;
  d.Name = std::move(name);
  d.Kind = SynthKind::Music;
  d.Seed = seed;
  d.Music.Tempo = tempo;
  d.Music.Bars = bars;
  d.Music.RootNote = root;
  d.Music.Scale = scale;
  d.Music.Lead = lead;
  return d;
}

std::vector<SynthDescriptor> MakePresets() {
  using W = Waveform;
  std::vector<SynthDescriptor> p;
  // Hit makes the decay as long as the note, but its 1 ms attack comes first, so the release
  // starts 1 ms before the decay reaches zero. The longer layer lasts 0.018 + 0.02 = 0.038 s.
  p.push_back(Effect("ui_click", 1, {Layer(W::Square, 1400, 0.018f, 0.25f, Hit(0.018f), 0, 900, 0.25f),
                                     Layer(W::Sine, 2800, 0.012f, 0.15f, Hit(0.012f))}));
  p.push_back(Effect("coin", 2, {Layer(W::Square, B5, 0.07f, 0.3f, Held, 0, 0, 0.25f),
                                 Layer(W::Square, E6, 0.22f, 0.3f, {0.002f, 0.2f, 0.f, 0.05f}, 0.07f, 0, 0.25f)}));
  p.push_back(WithLayers(Effect("buy", 3, {Layer(W::Noise, 6000, 0.04f, 0.12f, Hit(0.04f))}),
                         Arpeggio(W::Triangle, {A5, C6, E6}, 0.06f, 0.1f, 0.4f, Pluck)));
  p.push_back(WithLayers(Effect("sell", 4, {Layer(W::Noise, 5000, 0.03f, 0.1f, Hit(0.03f))}),
                         Arpeggio(W::Square, {E6, B5, G5}, 0.06f, 0.09f, 0.25f, Pluck, 0.25f)));
  p.push_back(Effect("equip", 5, {Layer(W::Noise, 12000, 0.03f, 0.25f, Hit(0.03f)),
                                  Layer(W::Triangle, 300, 0.09f, 0.45f, Pluck, 0.01f, 620)}));
  p.push_back(Effect("rotate", 6, {Layer(W::Triangle, 420, 0.08f, 0.4f, Pluck, 0, 840),
                                   Layer(W::Noise, 9000, 0.02f, 0.08f, Hit(0.02f))}));
  p.push_back(Effect("hit", 7, {Layer(W::Noise, 7000, 0.08f, 0.45f, Hit(0.08f), 0, 1500),
                                Layer(W::Square, 220, 0.07f, 0.25f, Hit(0.07f), 0, 80)}));
  p.push_back(Effect("hit_heavy", 8, {Layer(W::Noise, 4000, 0.22f, 0.5f, Hit(0.22f), 0, 400),
                                      Layer(W::Sine, 140, 0.25f, 0.7f, Hit(0.25f), 0, 38),
                                      Layer(W::Square, 110, 0.1f, 0.2f, Hit(0.1f), 0, 55)}));
  p.push_back(Effect("shield", 9, {Layer(W::Triangle, 320, 0.25f, 0.4f, {0.01f, 0.1f, 0.5f, 0.1f}, 0, 960),
                                   Layer(W::Square, 640, 0.2f, 0.12f, {0.01f, 0.1f, 0.4f, 0.1f}, 0.02f, 1280, 0.125f)}));
  // Effect takes an initializer list and Arpeggio returns a vector, so the entry is pushed empty
  // and filled through p.back(), which must happen before the next push_back.
  p.push_back(Effect("heal", 10, {}));
  p.back().Layers = Arpeggio(W::Sine, {C5, E5, G5, C6}, 0.07f, 0.16f, 0.4f, {0.005f, 0.08f, 0.5f, 0.12f});
  p.push_back(Effect("mana", 11, {Layer(W::Sine, 600, 0.3f, 0.4f, {0.02f, 0.1f, 0.6f, 0.12f}, 0, 1200),
                                  Layer(W::Triangle, 1200, 0.25f, 0.2f, {0.02f, 0.1f, 0.5f, 0.12f}, 0.05f, 2400)}));
  p.push_back(Effect("throw", 12, {Layer(W::Noise, 2500, 0.16f, 0.3f, {0.04f, 0.12f, 0.f, 0.03f}, 0, 9000),
                                   Layer(W::Sine, 520, 0.12f, 0.2f, Hit(0.12f), 0, 300)}));
  p.push_back(Effect("monster_die", 13, {Layer(W::Square, 420, 0.38f, 0.3f, {0.002f, 0.3f, 0.2f, 0.08f}, 0, 55),
                                         Layer(W::Noise, 3000, 0.3f, 0.3f, Hit(0.3f), 0.03f, 300)}));
  p.push_back(Effect("player_die", 14, {}));
  p.back().Layers = Arpeggio(W::Triangle, {G4, F4, Eb4}, 0.18f, 0.16f, 0.45f, Pluck);
  // The delay is three gaps of 0.18 s, which puts C4 where a fourth arpeggio note would fall;
  // change the gap and this must follow.
  p.back().Layers.push_back(Layer(W::Triangle, C4, 0.6f, 0.45f, {0.005f, 0.2f, 0.5f, 0.3f}, 0.54f, 200));
  p.push_back(Effect("win", 15, {}));
  p.back().Layers = Arpeggio(W::Square, {C5, E5, G5}, 0.1f, 0.09f, 0.25f, Pluck, 0.25f);
  p.back().Layers.push_back(Layer(W::Square, C6, 0.45f, 0.25f, {0.005f, 0.1f, 0.7f, 0.2f}, 0.3f, 0, 0.25f));
  p.back().Layers.push_back(Layer(W::Triangle, C4, 0.75f, 0.4f, {0.005f, 0.1f, 0.7f, 0.2f}, 0, 0));
  p.push_back(Effect("lose", 16, {}));
  p.back().Layers = Arpeggio(W::Square, {G4, 369.99f, F4}, 0.22f, 0.2f, 0.22f, Pluck, 0.5f);
  p.back().Layers.push_back(Layer(W::Square, C4, 0.7f, 0.22f, {0.005f, 0.3f, 0.4f, 0.3f}, 0.66f, 240, 0.5f));
  p.back().Layers.push_back(Layer(W::Saw, 65.41f, 1.2f, 0.18f, {0.01f, 0.4f, 0.5f, 0.3f}));
  p.push_back(Effect("countdown", 17, {Layer(W::Square, A5, 0.1f, 0.3f, Held, 0, 0, 0.5f)}));
  p.push_back(Effect("warning", 18, {}));
  p.back().Layers = Arpeggio(W::Square, {A5, E5, A5, E5}, 0.14f, 0.12f, 0.28f, Held, 0.5f);
  p.push_back(Effect("levelup", 19, {}));
  p.back().Layers = Arpeggio(W::Square, {C5, E5, G5, C6, E6}, 0.06f, 0.08f, 0.22f, Pluck, 0.25f);
  // Starts at 5 x 0.06 = 0.3 s, one gap after the last arpeggio note, and slides up an octave from
  // 1046.5 to 2093 Hz.
  p.back().Layers.push_back(Layer(W::Sine, C6, 0.35f, 0.3f, {0.01f, 0.1f, 0.6f, 0.2f}, 0.3f, 2093));
  p.push_back(Effect("reroll", 20, {Layer(W::Triangle, 600, 0.2f, 0.35f, Pluck, 0, 900)}));
  for (float at : {0.f, 0.07f, 0.14f}) p.back().Layers.push_back(Layer(W::Noise, 8000, 0.04f, 0.2f, Hit(0.04f), at));

  // Music loops of 8 to 16 seconds: lobby calm and major, battle fast and minor, manage relaxed.
  p.push_back(Music("bgm_lobby", 101, 100.f, 4, 60, MusicScale::Major, W::Square));      // 9.6 s
  // Length is bars x 4 beats x 60 / tempo, here 8 x 4 x 60 / 150 = 12.8 s; a new tempo or bar
  // count changes the figure noted beside it.
  p.push_back(Music("bgm_battle", 202, 150.f, 8, 57, MusicScale::Minor, W::Square));     // 12.8 s
  p.push_back(Music("bgm_manage", 303, 90.f, 4, 62, MusicScale::Pentatonic, W::Triangle));  // 10.7 s
  return p;
}

}  // namespace

const std::vector<SynthDescriptor>& SynthPresets::All() {
  // Built on the first call and never changed, so pointers into it, such as those Find returns,
  // stay valid until static objects are destroyed at exit.
  static const std::vector<SynthDescriptor> presets = MakePresets();
  return presets;
}

const SynthDescriptor* SynthPresets::Find(std::string_view name) {
  // The first exact match wins, case included, so a second preset with the same name could not be
  // reached through Find.
  for (const SynthDescriptor& d : All())
    if (d.Name == name) return &d;
  return nullptr;
}

}  // namespace platform
