#pragma once
// The assets the main game scene's parts share: the run's data, the shared channels they are
// wired to, the texts. Each is looked up once by its id; a file that is missing or bad leaves
// its field null with an error line naming it, and the part that needs it goes without.
#include <exception>
#include <string>

#include "Audio/AudioTableAsset.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/UI/RunScreenParts.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "CustomSO/Variable/RuntimeVariableItemFloatingEffect.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/assets/AssetDatabase.h"
#include "scenes/SceneAsset.h"
#include "platform/render/Sprite.h"

namespace vorlen::scenes::maingame {

// An asset of the main game scene, or null with an error line naming it.
template <class T>
T* Find(const char* id) {
  return FindSceneAsset<T>("Main game scene", id);
}

// Looked up when constructed.
struct MainGameAssets {
  MainGameAssets();

  const Vorlen::GameAssets::VorlenDataAsset* GameData = nullptr;
  Vorlen::GameAssets::VorlenItemContainerAsset* Items = nullptr;
  const Vorlen::Core::CharacterDataAsset* Character = nullptr;
  Vorlen::Core::PlayerDataAsset* PlayerData = nullptr;
  const Vorlen::GameAssets::PetTableAsset* PetTable = nullptr;
  const Vorlen::GameAssets::MonsterVisualAsset* MonsterVisuals = nullptr;
  Vorlen::GameAssets::AudioTableAsset* Sounds = nullptr;
  const Vorlen::GameAssets::VorlenLocalizationTableAsset* TextTable = nullptr;
  Vorlen::Core::RunScreen::Texts Texts;
  Tesk::Tools::StoredVariableString* GameLanguage = nullptr;
  Tesk::Tools::StoredVariableInt* MuteMasterSound = nullptr;
  Tesk::Tools::GameEvent* StopBgm = nullptr;
  // The fade's mask: how the cover closes in from the screen's edges.
  const platform::Sprite* FadeMask = nullptr;

  // Scene change and popups.
  Tesk::Tools::RuntimeVariableBool* SceneLoadingCompleted = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* OpenPopup = nullptr;
  Tesk::Tools::GameEvent* ClosePopup = nullptr;
  Tesk::Tools::RuntimeVariableBool* PopupOpen = nullptr;
  Tesk::Tools::RuntimeVariableBool* PopupAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* JoystickEnabled = nullptr;

  // The run.
  Tesk::Tools::RuntimeVariableInt* CurrentStage = nullptr;
  Tesk::Tools::RuntimeVariableInt* CurrentFloor = nullptr;
  Tesk::Tools::RuntimeVariableInt* FloorBuyCount = nullptr;
  Tesk::Tools::GameEvent* ChangeGameMode = nullptr;
  Tesk::Tools::GameEventFloat* ChangeFadeRange = nullptr;
  Vorlen::GameEventVorlenItemData* AcquireItem = nullptr;
  Tesk::Tools::GameEventBool* EnableTouchBlock = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsSellAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsEquipAble = nullptr;
  Vorlen::GameAssets::RuntimeVariableItemFloatingEffect* ItemFloatingEffect = nullptr;

  // Shop and expansion.
  Tesk::Tools::RuntimeVariableInt* Coin = nullptr;
  Tesk::Tools::GameEventInt* AddCoin = nullptr;
  Tesk::Tools::GameEvent* ShopElementRelease = nullptr;
  Tesk::Tools::GameEvent* ShopRerollRequest = nullptr;
  Tesk::Tools::GameEvent* ShopReroll = nullptr;
  Tesk::Tools::RuntimeVariableInt* ExpandSlotCount = nullptr;
  Tesk::Tools::GameEvent* RefreshExpandSlot = nullptr;
  Tesk::Tools::GameEvent* ApplyExpandSlot = nullptr;
  Tesk::Tools::GameEventBool* EnableCompleteButton = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsInteractableItem = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsExpandMode = nullptr;
  Tesk::Tools::GameEvent* DefaultButtonContents = nullptr;

  // Items on screen, tooltips and the battle's overlay.
  Vorlen::GameAssets::CollectionVorlenGameItemAgent* ManageItemViews = nullptr;
  Vorlen::GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  Tesk::Tools::RuntimeVariableComponent* EnemyBackpackView = nullptr;
  Tesk::Tools::GameEvent* AnalyticsBattleClear = nullptr;
  Tesk::Tools::GameEvent* AnalyticsBattleLose = nullptr;
  Tesk::Tools::GameEventString* AnalyticsBuyItem = nullptr;
};

}  // namespace vorlen::scenes::maingame
