#pragma once
// The game's sounds: which synthesised clips it has for music, interface, items and combatants,
// and how music and effects play. Every music start first raises the stop-music event, so the
// audio manager frees the music track and only one music plays at a time.
//
//   {"type": "AudioTableAsset", "stopBgmEvent": "Audio/StopBgmEvent",
//    "bgmClips": ["bgm_lobby", "bgm_manage", "bgm_battle"],
//    "sfxUIClips": ["ui_click"], "sfxItemClips": ["hit", "coin"], "sfxUnitClips": ["monster_die"]}
//
// Clips are named sounds of the synthesiser bank (its presets); loading refuses a name the bank
// doesn't have and a name listed twice in one list. The four lists are the choices a controller's
// clip is picked from; at run time any clip of the bank plays by its name, and an empty name is
// no clip.
//
// The table plays through the sound manager bound with SetSoundManager (the app binds its own at
// start-up); without one, or once it is gone, playing does nothing. CurrentBgmClip is a weak
// handle to the source of the music started last: once that source is freed (the music track was
// freed, the manager destroyed) it tests invalid and every use of it does nothing, so a freed
// source is never touched.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "StateChannels/GameEvent.h"
#include "platform/assets/Asset.h"
#include "platform/audio/SoundHandle.h"
#include "platform/audio/SoundManager.h"
#include "platform/audio/SynthBank.h"
#include "platform/core/Object.h"

namespace Vorlen::GameAssets {

class AudioTableAsset : public platform::Asset {
 public:
  Tesk::Tools::GameEvent* _stopBgmEvent = nullptr;
  std::vector<std::string> BgmClips;
  std::vector<std::string> SfxUIClips;
  std::vector<std::string> SfxItemClips;
  std::vector<std::string> SfxUnitClips;
  // The source of the music started last; invalid once freed.
  platform::SoundHandle CurrentBgmClip;

  void SetSoundManager(platform::SoundManager* soundManager) { _soundManager = soundManager; }
  platform::SoundManager* SoundManager() const { return _soundManager.Get(); }

  // Raises the stop-music event, then, with a clip, plays it looping on the music track at
  // `volume`, surviving scene changes, its source kept while it plays.
  void PlayBgmAudioClip(std::string_view audioClip, float volume);
  // A one-shot effect on the effects track at `volume`; nothing for an empty name.
  void PlaySfxAudioClip(std::string_view audioClip, float volume);

  // The clip of a name, rendered on first use; null for an empty or unknown name.
  platform::AudioClipPtr GetClip(std::string_view audioClip);

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("stopBgmEvent", _stopBgmEvent);
    v("bgmClips", BgmClips);
    v("sfxUIClips", SfxUIClips);
    v("sfxItemClips", SfxItemClips);
    v("sfxUnitClips", SfxUnitClips);
  }

 private:
  platform::SoundHandle PlayAudioClip(platform::SoundTrack track, const platform::AudioClipPtr& clip,
                                      const platform::PlayOptions& options);

  platform::Handle<platform::SoundManager> _soundManager;
  platform::SynthBank _bank;
};

}  // namespace Vorlen::GameAssets
