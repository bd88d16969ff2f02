/*
 * Ties the type names written in asset files to the C++ classes that hold their data.
 * RegisterRunAssets first sets up the ability kinds and the game's asset channels through their
 * own functions, then registers the remaining classes one by one in the given registry. A new
 * asset class needs its own line here, because nothing else in this function discovers it.
 */
#include "Global/RunAssets.h"

#include "Audio/AudioTableAsset.h"
#include "Core/Ability/AbilityKinds.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/Stage/FloorDataAsset.h"
#include "Core/Stage/ForcedGenerateItemsAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "CustomSO/GameAssetChannels.h"
#include "CustomSO/SpriteAsset.h"
#include "Localization/VorlenLocalizationTableAsset.h"

namespace Vorlen {

void RegisterRunAssets(platform::AssetTypeRegistry& types) {
  // Takes no registry argument, so passing a registry other than the global one does not redirect
  // the ability kinds.
  Core::RegisterAbilityKinds();
  GameAssets::RegisterGameAssetChannels(types);
  // The first string is the lookup name and must match the "type" text in the files. Renaming the
  // C++ class alone leaves existing files loadable; changing this string does not.
  types.Register<GameAssets::SpriteAsset>("SpriteAsset", {"Sprites/Sprite", 0, "New Sprite"});
  types.Register<GameAssets::VorlenItemDataAsset>("VorlenItemDataAsset", {"Vorlen/Item Data", 0, "New Item"});
  types.Register<GameAssets::VorlenItemContainerAsset>("VorlenItemContainerAsset",
                                                       {"Vorlen/Item Container", 0, "New Item Container"});
  types.Register<GameAssets::VorlenDataAsset>("VorlenDataAsset", {"Vorlen/Game Data", 0, "New Game Data"});
  types.Register<Core::PlayerDataAsset>("PlayerDataAsset", {"Vorlen/Player Data", 0, "New Player Data"});
  types.Register<GameAssets::VorlenLocalizationTableAsset>("VorlenLocalizationTableAsset",
                                                           {"Vorlen/Localization Table", 0, "New Localization Table"});
  types.Register<Core::CharacterDataAsset>("CharacterDataAsset", {"Vorlen/Character Data", 0, "New Character Data"});
  types.Register<GameAssets::BackpackDataAsset>("BackpackDataAsset", {"Vorlen/Backpack Data", 0, "New Backpack Data"});
  types.Register<Core::MonsterDataAsset>("MonsterDataAsset", {"Vorlen/Monster Data", 0, "New Monster Data"});
  types.Register<GameAssets::MonsterVisualAsset>("MonsterVisualAsset", {"Vorlen/Monster Visual", 0, "New Monster Visual"});
  types.Register<GameAssets::PetTableAsset>("PetTableAsset", {"Vorlen/Pet Table", 0, "New Pet Table"});
  types.Register<Core::FloorDataAsset>("FloorDataAsset", {"Vorlen/Floor Data", 0, "New Floor Data"});
  types.Register<Core::StageDataAsset>("StageDataAsset", {"Vorlen/Stage Data", 0, "New Stage Data"});
  // The label in braces differs from the type name here: files still say
  // "ForcedGenerateItemsAsset", not "Forced Shop Offers".
  types.Register<Core::ForcedGenerateItemsAsset>("ForcedGenerateItemsAsset",
                                                 {"Vorlen/Forced Shop Offers", 0, "New Forced Shop Offers"});
  types.Register<GameAssets::AudioTableAsset>("AudioTableAsset", {"Vorlen/Audio Table", 0, "New Audio Table"});
}

}  // namespace Vorlen
