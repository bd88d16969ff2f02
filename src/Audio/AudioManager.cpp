/*
 * Connects the shared event and variable assets to the sound manager and to the table's current
 * music. Enabling remembers each asset it joins, and the listeners are later removed through that
 * memory instead of the scene fields. Switch and stop requests act on the sound manager, while the
 * pitch acts on the table's CurrentBgmClip.
 */
#include "Audio/AudioManager.h"

#include <utility>

#include "StateChannels/Listener.h"

namespace Vorlen {

using Tesk::Tools::Listener;

void AudioManager::Start() {
  // The switch may not change at all during the scene, so its stored value is applied without
  // waiting for a change.
  if (_muteMasterSound != nullptr) MuteMasterSound(_muteMasterSound->Value());
}

void AudioManager::OnEnable() {
  if (_changePitchEvent != nullptr) {
    // Removed and added again so that re-enabling never registers it twice.
    if (_listeningPitch != nullptr) _listeningPitch->RemoveListener(Listener<float>::Of<&AudioManager::ChangeMusicPitch>(this));
    _listeningPitch = _changePitchEvent;
    _listeningPitch->AddListener(Listener<float>::Of<&AudioManager::ChangeMusicPitch>(this));
  }
  // Unlike the pitch listener, this one and the switch's need no removal first, because OnDisable
  // has already taken them off.
  if (_stopBgmEvent != nullptr) {
    _listeningStop = _stopBgmEvent;
    _listeningStop->AddListener(Listener<>::Of<&AudioManager::StopBgmAudioClip>(this));
  }
  if (_muteMasterSound != nullptr) {
    _listeningMute = _muteMasterSound;
    _listeningMute->AddListener(Listener<int>::Of<&AudioManager::MuteMasterSound>(this));
  }
}

void AudioManager::OnDisable() {
  // The exchange empties the field as it reads it, so a second call finds null and does nothing.
  if (auto* stop = std::exchange(_listeningStop, nullptr))
    stop->RemoveListener(Listener<>::Of<&AudioManager::StopBgmAudioClip>(this));
  if (auto* mute = std::exchange(_listeningMute, nullptr))
    mute->RemoveListener(Listener<int>::Of<&AudioManager::MuteMasterSound>(this));
}

void AudioManager::OnDestroy() {
  // The pitch listener outlives disabling and holds this object, so it has to leave before the
  // object is gone.
  if (auto* pitch = std::exchange(_listeningPitch, nullptr))
    pitch->RemoveListener(Listener<float>::Of<&AudioManager::ChangeMusicPitch>(this));
}

void AudioManager::MuteMasterSound(const int& value) {
  platform::SoundManager* manager = _soundManager.Get();
  if (manager == nullptr) return;
  // The value means sound on, the reverse of the method's name: 1 gives unmuted at volume 1, 0
  // gives muted at volume 0.
  const bool on = value != 0;
  manager->SetMasterMuted(!on);
  manager->SetMasterVolume(on ? 1.f : 0.f);
}

void AudioManager::StopBgmAudioClip() {
  if (platform::SoundManager* manager = _soundManager.Get()) manager->FreeTrack(platform::SoundTrack::Music);
}

void AudioManager::ChangeMusicPitch(const float& pitch) {
  // A missing switch counts as sound off here, so the pitch stays as it is.
  if (_muteMasterSound == nullptr || _muteMasterSound->Value() == 0) return;
  if (_audioTableAsset == nullptr) return;
  // A handle to a freed source tests invalid, and setting its pitch does nothing.
  if (!_audioTableAsset->CurrentBgmClip) return;
  _audioTableAsset->CurrentBgmClip.SetPitch(pitch);
}

}  // namespace Vorlen
