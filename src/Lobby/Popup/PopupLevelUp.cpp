/*
 * Writes the player's current level into the label each time the popup is enabled.
 */
#include "Lobby/Popup/PopupLevelUp.h"

#include <string>

namespace Vorlen::Lobby {

void PopupLevelUp::OnEnable() {
  if (_playerDataAsset == nullptr) return;
  if (platform::Text* text = _levelText.Get()) text->SetText(std::to_string(_playerDataAsset->Level()));
}

}  // namespace Vorlen::Lobby
