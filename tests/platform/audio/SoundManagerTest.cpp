// The sound manager over the null backend: what a player would hear (gains per track), music
// replacing music, sources freed when they end and handles that go stale safely, persistence
// across StopAll and scene changes, pitch, and a full pool.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/Synth.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

constexpr float Frame = 1.f / 60.f;

class SoundManagerTest : public ::testing::Test {
 protected:
  NullAudioBackend& Backend() { return static_cast<NullAudioBackend&>(manager.Backend()); }
  const NullVoice* Voice(const char* clip) { return Backend().FindByClip(clip); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) manager.Update(Frame);
  }

  SoundManager manager;
  // 0.5 s each; the music clips are 2 s.
  AudioClipPtr click = Synth::Tone("click", Waveform::Square, 1000.f, 0.5f);
  AudioClipPtr hit = Synth::Tone("hit", Waveform::Saw, 200.f, 0.5f);
  AudioClipPtr lobby = Synth::Tone("lobby", Waveform::Triangle, 220.f, 2.f);
  AudioClipPtr battle = Synth::Tone("battle", Waveform::Triangle, 330.f, 2.f);
};

}  // namespace

TEST_F(SoundManagerTest, GainIsMasterTimesTrackTimesSourceAndSilentWhenMuted) {
  struct Case {
    float Master;
    bool MasterMuted;
    float Track;
    bool TrackMuted;
    float Source;
    float Gain;
  } cases[] = {
      {1.f, false, 1.f, false, 1.f, 1.f},     {0.5f, false, 1.f, false, 1.f, 0.5f},
      {0.5f, false, 0.5f, false, 0.8f, 0.2f}, {1.f, false, 0.25f, false, 2.f, 0.5f},
      {1.f, true, 1.f, false, 1.f, 0.f},      {1.f, false, 1.f, true, 1.f, 0.f},
      {0.f, false, 1.f, false, 1.f, 0.f},     {1.f, false, 1.f, false, -3.f, 0.f},
      {2.f, false, 7.f, false, 1.f, 1.f},  // track and master volumes stop at 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "master " << c.Master << (c.MasterMuted ? " muted" : "") << ", track "
                                      << c.Track << (c.TrackMuted ? " muted" : "") << ", source " << c.Source);
    // Settings made before the sound starts and made while it plays must both reach the voice.
    manager.SetMasterVolume(c.Master);
    manager.SetMasterMuted(c.MasterMuted);
    manager.SetTrackVolume(SoundTrack::Effect, c.Track);
    manager.SetTrackMuted(SoundTrack::Effect, c.TrackMuted);
    PlayOptions o;
    o.Volume = c.Source;
    o.Loop = true;
    SoundHandle before = manager.Play(SoundTrack::Effect, hit, o);
    EXPECT_FLOAT_EQ(Voice("hit")->Gain, c.Gain);
    EXPECT_FLOAT_EQ(manager.EffectiveVolume(before), c.Gain);
    before.Release();

    manager.SetMasterVolume(1.f);
    manager.SetMasterMuted(false);
    manager.SetTrackVolume(SoundTrack::Effect, 1.f);
    manager.SetTrackMuted(SoundTrack::Effect, false);
    SoundHandle during = manager.Play(SoundTrack::Effect, hit, o);
    manager.SetMasterVolume(c.Master);
    manager.SetMasterMuted(c.MasterMuted);
    manager.SetTrackVolume(SoundTrack::Effect, c.Track);
    manager.SetTrackMuted(SoundTrack::Effect, c.TrackMuted);
    EXPECT_FLOAT_EQ(Voice("hit")->Gain, c.Gain);
    during.Release();
    manager.SetMasterVolume(1.f);
    manager.SetMasterMuted(false);
    manager.SetTrackVolume(SoundTrack::Effect, 1.f);
    manager.SetTrackMuted(SoundTrack::Effect, false);
  }
}

TEST_F(SoundManagerTest, MutingATrackSilencesOnlyItAndMasterMuteSilencesAll) {
  PlayOptions loop;
  loop.Loop = true;
  manager.PlayMusic(lobby);
  manager.Play(SoundTrack::Effect, hit, loop);
  manager.Play(SoundTrack::UI, click, loop);

  manager.SetTrackMuted(SoundTrack::Effect, true);
  EXPECT_EQ(Voice("hit")->Gain, 0.f);
  EXPECT_EQ(Voice("lobby")->Gain, 1.f);
  EXPECT_EQ(Voice("click")->Gain, 1.f);

  // The master mute and a track's mute are separate switches: lifting one leaves the other.
  manager.SetMasterMuted(true);
  EXPECT_EQ(Voice("lobby")->Gain, 0.f);
  EXPECT_EQ(Voice("click")->Gain, 0.f);
  manager.SetMasterMuted(false);
  EXPECT_EQ(Voice("lobby")->Gain, 1.f);
  EXPECT_EQ(Voice("click")->Gain, 1.f);
  EXPECT_EQ(Voice("hit")->Gain, 0.f);

  // Muted sounds go on playing, so unmuting picks them up where they are.
  Frames(24);
  EXPECT_NEAR(Voice("hit")->Position, 0.4, 1e-4);
  manager.SetTrackMuted(SoundTrack::Effect, false);
  EXPECT_EQ(Voice("hit")->Gain, 1.f);

  // A volume that is not a number changes nothing.
  manager.SetMasterVolume(0.5f);
  manager.SetMasterVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(manager.MasterVolume(), 0.5f);
  EXPECT_EQ(Voice("click")->Gain, 0.5f);
}

TEST_F(SoundManagerTest, NewMusicReplacesThePreviousSource) {
  SoundHandle first = manager.PlayMusic(lobby);
  ASSERT_TRUE(first.IsPlaying());
  EXPECT_EQ(manager.CurrentMusic(), first);
  SoundHandle effect = manager.Play(SoundTrack::Effect, hit);

  SoundHandle second = manager.PlayMusic(battle);
  EXPECT_FALSE(first.IsValid());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(manager.CurrentMusic(), second);
  EXPECT_EQ(Voice("lobby"), nullptr);
  auto stops = Backend().EventsOf(AudioEvent::Kind::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].Clip, "lobby");
  auto starts = Backend().EventsOf(AudioEvent::Kind::Start);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[2].Clip, "battle");
  EXPECT_EQ(starts[2].Track, SoundTrack::Music);
  EXPECT_TRUE(starts[2].Loop);

  // Starting "no music" stops the music and leaves silence.
  EXPECT_FALSE(manager.PlayMusic(nullptr).IsValid());
  EXPECT_FALSE(second.IsValid());
  EXPECT_FALSE(manager.CurrentMusic().IsValid());
  EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(SoundManagerTest, AFinishedSoundIsFreedAndItsHandleGoesStaleSafely) {
  SoundHandle h = manager.Play(SoundTrack::Effect, click);
  Frames(29);  // 0.483 s of 0.5 s
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_GT(h.Position(), 0.45);
  Frames(1);
  EXPECT_FALSE(h.IsValid());
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_EQ(manager.ActiveSourceCount(), 0);
  EXPECT_EQ(Backend().Voices().size(), 0u);

  // The freed slot is reused by the next sound; the old handle must not reach it.
  SoundHandle next = manager.Play(SoundTrack::Effect, hit);
  ASSERT_EQ(next.Index(), h.Index());
  Backend().ClearEvents();
  h.Stop();
  h.SetPitch(2.f);
  h.SetVolume(0.f);
  h.Release();
  EXPECT_TRUE(Backend().Events().empty());
  EXPECT_TRUE(next.IsPlaying());
  EXPECT_EQ(next.Pitch(), 1.f);
  EXPECT_EQ(h.Pitch(), 1.f);
  EXPECT_EQ(h.Volume(), 0.f);

  // Stopping an ordinary sound frees it at once.
  next.Stop();
  EXPECT_FALSE(next.IsValid());
  EXPECT_FALSE(SoundHandle().IsValid());
}

TEST_F(SoundManagerTest, NoRecycleSourcesOutliveTheirSoundUntilReleased) {
  PlayOptions kept;
  kept.NoRecycle = true;
  SoundHandle h = manager.Play(SoundTrack::Effect, click, kept);
  Frames(40);
  EXPECT_TRUE(h.IsValid());
  EXPECT_FALSE(h.IsPlaying());
  // Its voice is gone from the device, only the source is kept.
  EXPECT_EQ(Backend().Voices().size(), 0u);
  h.SetPitch(1.5f);
  EXPECT_EQ(h.Pitch(), 1.5f);

  SoundHandle stopped = manager.Play(SoundTrack::Effect, hit, kept);
  stopped.Stop();
  EXPECT_TRUE(stopped.IsValid());
  EXPECT_FALSE(stopped.IsPlaying());
  EXPECT_EQ(manager.ActiveSourceCount(), 2);

  h.Release();
  EXPECT_FALSE(h.IsValid());
  EXPECT_EQ(manager.ActiveSourceCount(), 1);
}

TEST_F(SoundManagerTest, LoopsKeepPlayingAndWrapTheirPlace) {
  PlayOptions loop;
  loop.Loop = true;
  SoundHandle h = manager.Play(SoundTrack::Effect, click, loop);
  Frames(75);  // 1.25 s through a 0.5 s clip
  EXPECT_TRUE(h.IsPlaying());
  EXPECT_NEAR(h.Position(), 0.25, 1e-4);
  EXPECT_TRUE(Backend().EventsOf(AudioEvent::Kind::End).empty());
}

TEST_F(SoundManagerTest, StopAllSparesPersistentSoundsUnlessAsked) {
  PlayOptions persistent;
  persistent.Persistent = true;
  persistent.Loop = true;
  PlayOptions keptLoop;
  keptLoop.Loop = true;
  keptLoop.NoRecycle = true;
  SoundHandle music = manager.PlayMusic(lobby);
  SoundHandle ambience = manager.Play(SoundTrack::Effect, hit, persistent);
  SoundHandle plain = manager.Play(SoundTrack::Effect, click);
  SoundHandle kept = manager.Play(SoundTrack::UI, click, keptLoop);

  manager.StopAll(IncludePersistent::No);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(ambience.IsPlaying());
  EXPECT_FALSE(plain.IsValid());
  EXPECT_FALSE(kept.IsValid());

  manager.StopAll(IncludePersistent::Yes);
  EXPECT_FALSE(music.IsValid());
  EXPECT_FALSE(ambience.IsValid());
  EXPECT_EQ(manager.ActiveSourceCount(), 0);
  EXPECT_TRUE(Backend().Voices().empty());
}

TEST_F(SoundManagerTest, FreeingATrackReleasesEvenItsPersistentKeptSources) {
  SoundHandle music = manager.PlayMusic(lobby);
  SoundHandle effect = manager.Play(SoundTrack::Effect, hit);
  manager.FreeTrack(SoundTrack::Music);
  EXPECT_FALSE(music.IsValid());
  EXPECT_TRUE(effect.IsPlaying());
  manager.SetMusicPitch(1.1f);  // no music: nothing to re-pitch
  EXPECT_TRUE(Backend().EventsOf(AudioEvent::Kind::Pitch).empty());
}

TEST_F(SoundManagerTest, MusicPitchChangesTheCurrentMusicOnly) {
  SoundHandle music = manager.PlayMusic(lobby);
  SoundHandle effect = manager.Play(SoundTrack::Effect, hit);
  manager.SetMusicPitch(1.1f);
  EXPECT_FLOAT_EQ(music.Pitch(), 1.1f);
  EXPECT_FLOAT_EQ(Voice("lobby")->Pitch, 1.1f);
  EXPECT_FLOAT_EQ(Voice("hit")->Pitch, 1.f);
  // The music now runs 1.1 times as fast through its clip.
  Frames(60);
  EXPECT_NEAR(music.Position(), 1.1, 1e-3);

  // The next music starts at normal pitch.
  SoundHandle next = manager.PlayMusic(battle);
  EXPECT_FLOAT_EQ(next.Pitch(), 1.f);
  EXPECT_FLOAT_EQ(Voice("battle")->Pitch, 1.f);

  // Pitches outside what a voice can play are held to the limits; non-numbers are ignored.
  next.SetPitch(100.f);
  EXPECT_EQ(next.Pitch(), SoundManager::MaxPitch);
  next.SetPitch(0.f);
  EXPECT_EQ(next.Pitch(), SoundManager::MinPitch);
  next.SetPitch(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(next.Pitch(), SoundManager::MinPitch);
  PlayOptions wild;
  wild.Pitch = std::numeric_limits<float>::infinity();
  EXPECT_EQ(manager.Play(SoundTrack::Effect, click, wild).Pitch(), 1.f);
}

TEST_F(SoundManagerTest, AFullPoolGivesUpItsOldestEffectButNeverMusicOrLoops) {
  SoundHandle music = manager.PlayMusic(lobby);
  PlayOptions loop;
  loop.Loop = true;
  SoundHandle ambience = manager.Play(SoundTrack::Effect, hit, loop);
  std::vector<SoundHandle> shots;
  for (int i = 0; i < SoundManager::MaxSources - 2; ++i) shots.push_back(manager.Play(SoundTrack::Effect, click));
  ASSERT_EQ(manager.ActiveSourceCount(), SoundManager::MaxSources);

  SoundHandle extra = manager.Play(SoundTrack::UI, click);
  EXPECT_TRUE(extra.IsPlaying());
  EXPECT_FALSE(shots[0].IsValid());
  EXPECT_TRUE(shots[1].IsValid());
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(ambience.IsPlaying());

  // With nothing that may give way, a new sound is dropped with a warning.
  manager.StopAll(IncludePersistent::Yes);
  for (int i = 0; i < SoundManager::MaxSources; ++i) manager.Play(SoundTrack::Effect, hit, loop);
  LogCapture log;
  EXPECT_FALSE(manager.Play(SoundTrack::Effect, click).IsValid());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'click' was dropped"));
  EXPECT_FALSE(manager.Play(SoundTrack::Effect, nullptr).IsValid());
}

TEST(SoundManagerLifetimeTest, HandlesOutlivingTheirManagerAreInert) {
  SoundHandle h;
  {
    SoundManager manager;
    PlayOptions loop;
    loop.Loop = true;
    h = manager.Play(SoundTrack::Effect, Synth::Tone("x", Waveform::Sine, 440.f, 0.2f), loop);
    EXPECT_TRUE(h.IsValid());
  }
  EXPECT_FALSE(h.IsValid());
  h.Stop();
  h.SetPitch(2.f);
  h.Release();
  EXPECT_EQ(h.Pitch(), 1.f);
}

// Scene changes stop the sounds of the scene that went away; persistent ones carry on.
TEST(SoundManagerSceneTest, SoundsEndWithTheirSceneUnlessPersistent) {
  Runtime runtime;
  SoundManager manager;
  manager.AttachToRuntime(runtime);
  auto& backend = static_cast<NullAudioBackend&>(manager.Backend());
  auto theme = Synth::Tone("theme", Waveform::Triangle, 220.f, 3.f);
  auto wind = Synth::Tone("wind", Waveform::Sine, 300.f, 3.f);
  auto fanfare = Synth::Tone("fanfare", Waveform::Square, 500.f, 3.f);
  PlayOptions loop;
  loop.Loop = true;
  SoundHandle arrival;
  SceneManager::Register("Lobby", [](Scene&) {});
  SceneManager::Register("Battle", [&](Scene&) { arrival = manager.Play(SoundTrack::Effect, fanfare, loop); });

  SceneManager::LoadScene("Lobby");
  SoundHandle music = manager.PlayMusic(theme);
  SoundHandle ambience = manager.Play(SoundTrack::Effect, wind, loop);
  runtime.Step(3);
  EXPECT_TRUE(ambience.IsPlaying());
  // The hook advanced the sounds by the frames' unscaled time, also while the game is paused.
  Time::SetTimeScale(0.f);
  runtime.Step(3);
  Time::SetTimeScale(1.f);
  EXPECT_NEAR(music.Position(), 6.0 / 60.0, 1e-4);

  SceneManager::LoadScene("Battle");
  runtime.Step();
  EXPECT_FALSE(ambience.IsValid());
  EXPECT_TRUE(music.IsPlaying());
  // Started while the new scene was being built, it belongs to the new scene.
  EXPECT_TRUE(arrival.IsPlaying());
  EXPECT_EQ(backend.FindByClip("wind"), nullptr);

  // Detached, the manager no longer moves on with the frames.
  manager.DetachFromRuntime();
  const double at = music.Position();
  runtime.Step(5);
  EXPECT_EQ(music.Position(), at);
  SceneManager::ClearRegistry();
}
