// Music and effects through the audio table over the null audio backend: one music at a time,
// the player's sound switch, the music pitch, and a current-music handle that goes invalid with
// its source instead of reaching a freed one.
#include <gtest/gtest.h>

#include <memory>

#include "Audio/AudioController.h"
#include "Audio/AudioManager.h"
#include "Audio/AudioTableAsset.h"
#include "Core/RunTestSupport.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

namespace {

using namespace platform;
using Vorlen::AudioController;
using Vorlen::AudioManager;
using Vorlen::GameAssets::AudioTableAsset;

class AudioTest : public runtest::MemoryAssetsTest {
 protected:
  AudioTest() {
    stopBgm = Add<Tesk::Tools::GameEvent>("Audio/StopBgm", R"({"type": "GameEvent"})");
    pitch = Add<Tesk::Tools::GameEventFloat>("Audio/Pitch", R"({"type": "GameEventFloat"})");
    soundSwitch = Add<Tesk::Tools::StoredVariableInt>("Audio/Sound", R"({"type": "StoredVariableInt", "key": "Sound", "value": 1})");
    table = Add<AudioTableAsset>("Audio/Table", R"({"type": "AudioTableAsset", "stopBgmEvent": "Audio/StopBgm",
        "bgmClips": ["bgm_lobby", "bgm_battle"], "sfxUIClips": ["ui_click"], "sfxItemClips": ["hit"],
        "sfxUnitClips": ["monster_die"]})");
    sound = std::make_unique<SoundManager>();
    table->SetSoundManager(sound.get());
  }

  // Built as a scene builds it: fields set before the component wakes.
  AudioManager& MakeManager() {
    AudioManager* made = nullptr;
    Instantiate(nullptr, "Audio", [&](Node& node) {
      auto& manager = node.AddComponent<AudioManager>();
      manager._audioTableAsset = table;
      manager._stopBgmEvent = stopBgm;
      manager._changePitchEvent = pitch;
      manager._soundManager = sound.get();
      manager._muteMasterSound = soundSwitch;
      made = &manager;
    });
    runtime.Step();
    return *made;
  }

  Runtime runtime;
  Tesk::Tools::GameEvent* stopBgm = nullptr;
  Tesk::Tools::GameEventFloat* pitch = nullptr;
  Tesk::Tools::StoredVariableInt* soundSwitch = nullptr;
  AudioTableAsset* table = nullptr;
  std::unique_ptr<SoundManager> sound;
};

TEST_F(AudioTest, EachMusicStopsTheOneBefore) {
  MakeManager();
  table->PlayBgmAudioClip("bgm_lobby", 0.8f);
  const SoundHandle lobby = table->CurrentBgmClip;
  ASSERT_TRUE(lobby.IsPlaying());
  EXPECT_FLOAT_EQ(lobby.Volume(), 0.8f);

  table->PlayBgmAudioClip("bgm_battle", 1.f);
  EXPECT_FALSE(lobby.IsValid()) << "the stop-music event freed the music track";
  EXPECT_TRUE(table->CurrentBgmClip.IsPlaying());
  EXPECT_EQ(sound->ActiveSourceCount(), 1);

  // A start without a clip stops the music and leaves silence; the handle still names the
  // stopped source, which now tests invalid.
  const SoundHandle battle = table->CurrentBgmClip;
  table->PlayBgmAudioClip("", 1.f);
  EXPECT_EQ(sound->ActiveSourceCount(), 0);
  EXPECT_TRUE(table->CurrentBgmClip == battle);
  EXPECT_FALSE(table->CurrentBgmClip.IsValid());
}

TEST_F(AudioTest, MusicSurvivesASceneChangeAndLoops) {
  table->PlayBgmAudioClip("bgm_lobby", 1.f);
  const double length = table->GetClip("bgm_lobby")->Duration();
  sound->StopAll(IncludePersistent::No);
  sound->Update(static_cast<float>(length) + 1.f);
  EXPECT_TRUE(table->CurrentBgmClip.IsPlaying());
}

TEST_F(AudioTest, ThePitchReachesOnlyALiveMusicWhileSoundIsOn) {
  MakeManager();
  table->PlayBgmAudioClip("bgm_battle", 1.f);
  pitch->RaiseEvent(1.1f);
  EXPECT_FLOAT_EQ(table->CurrentBgmClip.Pitch(), 1.1f);

  // A new music starts at the normal pitch.
  table->PlayBgmAudioClip("bgm_lobby", 1.f);
  EXPECT_FLOAT_EQ(table->CurrentBgmClip.Pitch(), 1.f);

  // With sound off nothing changes, and turning it on again leaves the old pitch.
  soundSwitch->SetValue(0);
  pitch->RaiseEvent(1.1f);
  soundSwitch->SetValue(1);
  EXPECT_FLOAT_EQ(table->CurrentBgmClip.Pitch(), 1.f);
}

TEST_F(AudioTest, AFreedMusicSourceIsNeverTouched) {
  MakeManager();
  table->PlayBgmAudioClip("bgm_battle", 1.f);
  const SoundHandle music = table->CurrentBgmClip;
  stopBgm->RaiseEvent();  // the music track is freed; its slot goes back to the pool
  const SoundHandle effect = sound->Play(SoundTrack::Effect, table->GetClip("hit"));
  ASSERT_EQ(effect.Index(), music.Index()) << "the effect took the music's old slot";

  pitch->RaiseEvent(1.1f);
  EXPECT_FALSE(table->CurrentBgmClip.IsValid());
  EXPECT_FLOAT_EQ(effect.Pitch(), 1.f) << "the pitch meant for the freed music reached another sound";

  // Once the sound manager itself is gone, the table plays nothing and the handle stays dead.
  sound.reset();
  pitch->RaiseEvent(1.2f);
  table->PlayBgmAudioClip("bgm_lobby", 1.f);
  EXPECT_FALSE(table->CurrentBgmClip.IsValid());
}

TEST_F(AudioTest, TheSoundSwitchMutesAtOnceAndAgainInTheNextScene) {
  AudioManager& first = MakeManager();
  EXPECT_FALSE(sound->IsMasterMuted());
  soundSwitch->SetValue(0);
  EXPECT_TRUE(sound->IsMasterMuted());
  EXPECT_FLOAT_EQ(sound->MasterVolume(), 0.f);

  // The next scene's manager applies the stored switch when it starts.
  Destroy(&first.GetNode());
  runtime.Step();
  sound->SetMasterMuted(false);
  sound->SetMasterVolume(1);
  MakeManager();
  EXPECT_TRUE(sound->IsMasterMuted());
  soundSwitch->SetValue(1);
  EXPECT_FALSE(sound->IsMasterMuted());
  EXPECT_FLOAT_EQ(sound->MasterVolume(), 1.f);
}

TEST_F(AudioTest, ListenersFollowTheManagersLifetime) {
  AudioManager& manager = MakeManager();
  manager.SetEnabled(false);
  manager.SetEnabled(true);
  EXPECT_EQ(pitch->TypedListenerCount(), 1u) << "re-enabling never registers the pitch twice";
  manager.SetEnabled(false);
  EXPECT_EQ(stopBgm->ListenerCount(), 0u);
  EXPECT_EQ(soundSwitch->TypedListenerCount(), 0u);
  EXPECT_EQ(pitch->TypedListenerCount(), 1u) << "the pitch listener stays while disabled";
  Destroy(&manager.GetNode());
  runtime.Step();
  EXPECT_EQ(pitch->TypedListenerCount(), 0u);
}

TEST_F(AudioTest, ControllersPlayTheirClipByType) {
  struct Case {
    AudioController::AudioType Type;
    int Music;
    int Effects;
  };
  const Case cases[] = {{AudioController::AudioType::Bgm, 1, 0},
                        {AudioController::AudioType::SfxUI, 0, 1},
                        {AudioController::AudioType::SfxItem, 0, 1},
                        {AudioController::AudioType::SfxUnit, 0, 1},
                        {AudioController::AudioType::None, 0, 0}};
  for (const Case& c : cases) {
    sound->StopAll(IncludePersistent::Yes);
    auto& controller = Node::Create("Controller")->AddComponent<AudioController>();
    controller._audioTableAsset = table;
    controller._audioType = c.Type;
    controller._selectedAudioClip = c.Type == AudioController::AudioType::Bgm ? "bgm_lobby" : "ui_click";
    controller.PlayAudioClip();
    EXPECT_EQ(table->CurrentBgmClip.IsPlaying() ? 1 : 0, c.Music) << static_cast<int>(c.Type);
    EXPECT_EQ(sound->ActiveSourceCount() - c.Music, c.Effects) << static_cast<int>(c.Type);
  }
  // A clip handed to a controller plays as an effect whatever its type, at its volume.
  auto& none = Node::Create("Silent")->AddComponent<AudioController>();
  none._audioTableAsset = table;
  none._volume = 5.f;  // kept to the controller's range
  sound->StopAll(IncludePersistent::Yes);
  none.PlaySfxAudioClip("coin");
  EXPECT_EQ(sound->ActiveSourceCount(), 1);
  // Without a table nothing plays.
  auto& lost = Node::Create("Lost")->AddComponent<AudioController>();
  lost._audioType = AudioController::AudioType::SfxUI;
  lost._selectedAudioClip = "ui_click";
  lost.PlayAudioClip();
  EXPECT_EQ(sound->ActiveSourceCount(), 1);
}

TEST_F(AudioTest, ATableNamingAnUnknownSoundFailsToLoad) {
  db.AddMemoryAsset("Audio/Bad", R"({"type": "AudioTableAsset", "sfxItemClips": ["hit", "kaboom"]})");
  auto error = runtest::LoadError(db, "Audio/Bad");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find("/sfxItemClips/1"), std::string::npos) << error->what();
  EXPECT_NE(std::string(error->what()).find("kaboom"), std::string::npos) << error->what();
  db.AddMemoryAsset("Audio/Twice", R"({"type": "AudioTableAsset", "bgmClips": ["bgm_lobby", "bgm_lobby"]})");
  EXPECT_TRUE(runtest::LoadError(db, "Audio/Twice").has_value());
}

}  // namespace
