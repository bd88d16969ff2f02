#pragma once
// One slot of the new-available popup: an item's view, its name in its grade's colour and its
// category's glyph. The slot shows itself once it is given an item and stays hidden otherwise.
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Localization/VrLocalizationCanvas.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorlen::Lobby {

class PopupNewAvailableElement : public platform::Component {
 public:
  // Localisation key prefix of a category's glyph: "emoji_Weapon", "emoji_Food", ...
  static constexpr const char* CategoryKeyPrefix = "emoji_";

  // Scene data.
  const GameAssets::VorlenDataAsset* _gameDataAsset = nullptr;
  platform::Handle<VorlenItemAgent> _vorlenItemAgent;
  platform::Handle<Localization::VrLocalizationCanvas> _itemName;
  platform::Handle<Localization::VrLocalizationCanvas> _categoryText;

  // Shows `itemData`: its view unturned, its name (empty for an item without one) in its
  // grade's colour, its category's glyph (one space for an item without a category), then
  // activates this slot's node. An empty entry leaves the slot as it is.
  void Initialize(const GameAssets::VorlenItemDataAsset* itemData);
};

}  // namespace Vorlen::Lobby
