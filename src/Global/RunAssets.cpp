#include "Global/RunAssets.h"

#include "Core/Ability/AbilityKinds.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "CustomSO/GameAssetChannels.h"
#include "CustomSO/SpriteAsset.h"
#include "Localization/VorlenLocalizationTableAsset.h"

namespace Vorlen {

void RegisterRunAssets(platform::AssetTypeRegistry& types) {
  Core::RegisterAbilityKinds();
  GameAssets::RegisterGameAssetChannels(types);
  types.Register<GameAssets::SpriteAsset>("SpriteAsset", {"Sprites/Sprite", 0, "New Sprite"});
  types.Register<GameAssets::VorlenItemDataAsset>("VorlenItemDataAsset", {"Vorlen/Item Data", 0, "New Item"});
  types.Register<GameAssets::VorlenItemContainerAsset>("VorlenItemContainerAsset",
                                                       {"Vorlen/Item Container", 0, "New Item Container"});
  types.Register<GameAssets::VorlenDataAsset>("VorlenDataAsset", {"Vorlen/Game Data", 0, "New Game Data"});
  types.Register<Core::PlayerDataAsset>("PlayerDataAsset", {"Vorlen/Player Data", 0, "New Player Data"});
  types.Register<GameAssets::VorlenLocalizationTableAsset>("VorlenLocalizationTableAsset",
                                                           {"Vorlen/Localization Table", 0, "New Localization Table"});
  types.Register<Core::CharacterDataAsset>("CharacterDataAsset", {"Vorlen/Character Data", 0, "New Character Data"});
}

}  // namespace Vorlen
