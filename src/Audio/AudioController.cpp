/*
 * Routes a clip name to the table's music or effect player, with the volume brought into range at
 * each call.
 */
#include "Audio/AudioController.h"

#include <algorithm>
#include <cmath>

namespace Vorlen {

float AudioController::Volume() const {
  // std::clamp would hand NaN back, as comparisons with it are false, so NaN becomes silence
  // first.
  if (std::isnan(_volume)) return 0.f;
  return std::clamp(_volume, MinVolume, MaxVolume);
}

void AudioController::PlayAudioClip() {
  if (_audioTableAsset == nullptr) return;
  switch (_audioType) {
    case AudioType::Bgm:
      _audioTableAsset->PlayBgmAudioClip(_selectedAudioClip, Volume());
      break;
    case AudioType::SfxUI:
    case AudioType::SfxItem:
    case AudioType::SfxUnit:
      _audioTableAsset->PlaySfxAudioClip(_selectedAudioClip, Volume());
      break;
    case AudioType::None:
      break;
  }
}

void AudioController::PlaySfxAudioClip(std::string_view audioClip) {
  if (_audioTableAsset == nullptr) return;
  _audioTableAsset->PlaySfxAudioClip(audioClip, Volume());
}

}  // namespace Vorlen
