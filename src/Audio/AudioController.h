#pragma once
// Plays one chosen clip through the audio table: bound to buttons and animations, or called by
// combatants and items with clips of their own (an item's activation sound, a death sound).
//
// Its own clip plays by its type: Bgm as a music, the three effect types as one-shot effects on
// the effects track; None plays nothing of its own. Clips handed to PlaySfxAudioClip always play
// as effects, whatever the type. Without a table nothing plays.
#include <string>
#include <string_view>

#include "Audio/AudioTableAsset.h"
#include "platform/core/Component.h"

namespace Vorlen {

class AudioController : public platform::Component {
 public:
  enum class AudioType { None = -1, Bgm = 0, SfxUI = 1, SfxItem = 2, SfxUnit = 3 };

  static constexpr float MinVolume = 0.f;
  static constexpr float MaxVolume = 2.f;

  // Scene data.
  GameAssets::AudioTableAsset* _audioTableAsset = nullptr;
  AudioType _audioType = AudioType::None;
  // Volume of everything it plays, 0 to 2 (kept within that range when used).
  float _volume = 0.8f;
  // Its own clip, picked from the table's list for its type.
  std::string _selectedAudioClip;

  void PlayAudioClip();
  void PlaySfxAudioClip(std::string_view audioClip);

 private:
  float Volume() const;
};

}  // namespace Vorlen
