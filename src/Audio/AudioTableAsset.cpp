/*
 * Turns clip names into playing sounds and checks the clip lists at load. Both public players look
 * the name up with GetClip, fill in the play options and meet in PlayAudioClip, which chooses the
 * sound manager's call by track. Playing does not consult the four lists; a name only has to exist
 * in the bank.
 */
#include "Audio/AudioTableAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::GameAssets {

void AudioTableAsset::PlayBgmAudioClip(std::string_view audioClip, float volume) {
  // Comes before the empty-name test, so a call with an empty name still asks for the running
  // music to stop.
  if (_stopBgmEvent != nullptr) _stopBgmEvent->RaiseEvent();
  if (audioClip.empty()) return;
  platform::PlayOptions options;
  options.Loop = true;
  options.Volume = volume;
  options.Persistent = true;
  options.NoRecycle = true;
  // When the clip is unknown or there is no manager, this stores an empty handle, so the handle of
  // earlier music is not kept.
  CurrentBgmClip = PlayAudioClip(platform::SoundTrack::Music, GetClip(audioClip), options);
}

void AudioTableAsset::PlaySfxAudioClip(std::string_view audioClip, float volume) {
  if (audioClip.empty()) return;
  platform::PlayOptions options;
  options.Volume = volume;
  // The returned handle is dropped, so an effect cannot be changed through the table once started.
  PlayAudioClip(platform::SoundTrack::Effect, GetClip(audioClip), options);
}

platform::SoundHandle AudioTableAsset::PlayAudioClip(platform::SoundTrack track, const platform::AudioClipPtr& clip,
                                                     const platform::PlayOptions& options) {
  platform::SoundManager* manager = _soundManager.Get();
  if (manager == nullptr || clip == nullptr) return {};
  // Music goes through PlayMusic, which frees the music track itself: one music at a time even
  // in a scene whose audio manager is missing.
  if (track == platform::SoundTrack::Music) return manager->PlayMusic(clip, options);
  return manager->Play(track, clip, options);
}

platform::AudioClipPtr AudioTableAsset::GetClip(std::string_view audioClip) {
  if (audioClip.empty()) return nullptr;
  return _bank.Get(audioClip);
}

void AudioTableAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  // Has to come first, because the checks below work on the filled lists.
  platform::ReadFields(ctx, data, *this);
  auto check = [&](const char* field, const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    // Reached only for a non-empty list, so the field is expected in the data and Find's result is
    // used untested. The JSON list lets a failure point at the offending entry.
    const nlohmann::json& list = *ctx.Find(data, field);
    for (size_t i = 0; i < clips.size(); ++i) {
      if (!_bank.Has(clips[i]))
        ctx.Fail(list[i], "no sound is named \"" + clips[i] + "\" (the synthesiser's sounds are named in SynthPresets)");
      // Searches only the entries before i, so the later copy is reported: for hit, coin, hit the
      // failure falls on index 2.
      if (std::find(clips.begin(), clips.begin() + static_cast<std::ptrdiff_t>(i), clips[i]) != clips.begin() + static_cast<std::ptrdiff_t>(i))
        ctx.Fail(list[i], "\"" + clips[i] + "\" is listed twice");
    }
  };
  check("bgmClips", BgmClips);
  check("sfxUIClips", SfxUIClips);
  check("sfxItemClips", SfxItemClips);
  check("sfxUnitClips", SfxUnitClips);
}

void AudioTableAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::GameAssets
