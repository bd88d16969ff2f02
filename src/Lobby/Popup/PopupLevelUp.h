#pragma once
// The popup the lobby opens after a run that raised the player's level. It shows the real
// level, not the display value the top bar may still be counting up.
#include "Core/Player/PlayerDataAsset.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Lobby {

class PopupLevelUp : public Tesk::Engine::Meta::PopupBehaviour {
 public:
  // Scene data.
  const Core::PlayerDataAsset* _playerDataAsset = nullptr;
  platform::Handle<platform::Text> _levelText;

 protected:
  void OnEnable() override;
};

}  // namespace Vorlen::Lobby
