#pragma once
// Applies the player's sound switch, stops the music on request and changes the music's pitch.
//
//   Start       applies the stored switch
//   OnEnable    listens to the stop-music event, the switch (every change applies at once) and
//               the pitch event (registered once, however often the component is enabled)
//   OnDisable   stops listening to the stop-music event and the switch; the pitch listener
//               stays until the component is destroyed
//
// The switch is a stored int: non-zero is sound on, 0 is sound off. The pitch changes only the
// current music and only while sound is on; a freed music source is left alone.
#include "Audio/AudioTableAsset.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedGameEvents.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorlen {

class AudioManager : public platform::Component {
 public:
  // Scene data.
  GameAssets::AudioTableAsset* _audioTableAsset = nullptr;
  Tesk::Tools::GameEvent* _stopBgmEvent = nullptr;
  Tesk::Tools::GameEventFloat* _changePitchEvent = nullptr;
  platform::Handle<platform::SoundManager> _soundManager;
  Tesk::Tools::StoredVariableInt* _muteMasterSound = nullptr;

  void MuteMasterSound(const int& value);
  void StopBgmAudioClip();
  void ChangeMusicPitch(const float& pitch);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The assets listened to, so the listeners leave the assets they joined even when a field
  // was changed meanwhile.
  Tesk::Tools::GameEvent* _listeningStop = nullptr;
  Tesk::Tools::StoredVariableInt* _listeningMute = nullptr;
  Tesk::Tools::GameEventFloat* _listeningPitch = nullptr;
};

}  // namespace Vorlen
