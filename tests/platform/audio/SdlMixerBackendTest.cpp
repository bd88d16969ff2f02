// The SDL_mixer backend on SDL's dummy audio driver: it opens, plays synthesised sounds and music
// through the sound manager, changes pitch and volume while they play, and a device that can't
// open falls back to the null backend instead of failing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/SdlMixerBackend.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthBank.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

// Points SDL at a driver for one test, restoring the previous choice afterwards.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) _previous = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (_previous.empty())
      unsetenv("SDL_AUDIODRIVER");
    else
      setenv("SDL_AUDIODRIVER", _previous.c_str(), 1);
  }

 private:
  std::string _previous;
};

}  // namespace

TEST(SdlMixerBackendTest, PlaysSynthesisedSoundsAndMusicOnTheDummyDevice) {
  AudioDriver driver("dummy");
  LogCapture log;
  auto backend = SdlMixerBackend::Open();
  ASSERT_NE(backend, nullptr) << (log.Lines().empty() ? "" : log.Lines().back().Text);
  SdlMixerBackend* sdl = backend.get();
  EXPECT_GT(sdl->DeviceRate(), 0);
  {
    SoundManager manager(std::move(backend));
    EXPECT_EQ(manager.Backend().Name(), "sdl_mixer");
    SynthBank bank;
    SoundHandle music = manager.PlayMusic(bank.Get("bgm_manage"));
    SoundHandle coin = manager.Play(SoundTrack::Effect, bank.Get("coin"));
    PlayOptions loop;
    loop.Loop = true;
    loop.Pitch = 0.8f;
    SoundHandle hum = manager.Play(SoundTrack::UI, Synth::Tone("hum", Waveform::Sine, 220.f, 0.3f), loop);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(hum.IsPlaying());
    EXPECT_TRUE(coin.IsValid());
    for (int i = 0; i < 10; ++i) manager.Update(1.f / 60.f);

    // A pitch change resamples the music and carries on from the same place.
    const size_t chunks = sdl->CachedChunkCount();
    manager.SetMusicPitch(1.1f);
    EXPECT_EQ(sdl->CachedChunkCount(), chunks + 1);
    EXPECT_TRUE(music.IsPlaying());
    hum.SetPitch(1.25f);
    manager.SetTrackVolume(SoundTrack::Music, 0.5f);
    manager.SetMasterMuted(true);
    manager.SetMasterMuted(false);
    for (int i = 0; i < 10; ++i) manager.Update(1.f / 60.f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Position(), 10 / 60.0 + 1.1 * 10 / 60.0, 1e-3);

    // A second music takes over the music channel.
    SoundHandle battle = manager.PlayMusic(bank.Get("bgm_lobby"));
    EXPECT_FALSE(music.IsValid());
    EXPECT_TRUE(battle.IsPlaying());
    manager.StopAll(IncludePersistent::Yes);
    EXPECT_EQ(manager.ActiveSourceCount(), 0);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(SdlMixerBackendTest, OnlyOneBackendHoldsTheDeviceAndItCanOpenAgainAfterwards) {
  AudioDriver driver("dummy");
  auto first = SdlMixerBackend::Open();
  ASSERT_NE(first, nullptr);
  {
    LogCapture log;
    EXPECT_EQ(SdlMixerBackend::Open(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "already open"));
  }
  first.reset();
  EXPECT_NE(SdlMixerBackend::Open(), nullptr);
}

TEST(SdlMixerBackendTest, ADeviceThatWontOpenFallsBackToSilence) {
  AudioDriver driver("no_such_audio_driver");
  LogCapture log;
  auto backend = OpenAudioBackend();
  ASSERT_NE(backend, nullptr);
  EXPECT_EQ(backend->Name(), "null");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "SDL audio couldn't start"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sound is off"));
  // The game plays on as if nothing were wrong.
  SoundManager manager(std::move(backend));
  EXPECT_TRUE(manager.PlayMusic(Synth::Tone("t", Waveform::Sine, 440.f, 1.f)).IsPlaying());
}
