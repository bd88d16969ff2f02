/*
 * Gathers the assets and channels that the main game scene's builders wire into their components.
 * One constructor does all the work: each lookup goes through Find, which logs a failure and
 * yields null, so construction runs to the end whatever is absent. No component is built or
 * subscribed here. Parts that are handed the same pointer meet through it, so the ids below are
 * the scene's real wiring.
 */
#include "scenes/MainGameAssets.h"

#include "CustomSO/SpriteAsset.h"
#include "Engine/EngineChannels.h"
#include "platform/util/Log.h"

namespace vorlen::scenes::maingame {

namespace Channels = Tesk::Engine::Channels;
using Tesk::Tools::GameEvent;
using Tesk::Tools::GameEventBool;
using Tesk::Tools::RuntimeVariableBool;
using Tesk::Tools::RuntimeVariableInt;

MainGameAssets::MainGameAssets() {
  GameData = Find<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
  Items = Find<Vorlen::GameAssets::VorlenItemContainerAsset>("Data/ItemContainer");
  Character = Find<Vorlen::Core::CharacterDataAsset>("Data/Character");
  PlayerData = Find<Vorlen::Core::PlayerDataAsset>("Data/PlayerData");
  PetTable = Find<Vorlen::GameAssets::PetTableAsset>("Pets/PetTable");
  MonsterVisuals = Find<Vorlen::GameAssets::MonsterVisualAsset>("Monsters/MonsterVisuals");
  Sounds = Find<Vorlen::GameAssets::AudioTableAsset>("Audio/AudioTable");
  TextTable = Find<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
  // Built from the TextTable member, so this line has to stay below that lookup. Moved above it,
  // Texts would take the null default and its users would have no table.
  Texts = {TextTable, Find<GameEvent>("Channels/OnLanguageChanged")};
  GameLanguage = Find<Tesk::Tools::StoredVariableString>("Channels/GameLanguage");
  // The settings popup and the audio manager both receive this variable, so the setting needs no
  // direct link between them.
  MuteMasterSound = Find<Tesk::Tools::StoredVariableInt>("Audio/MuteMasterSound");
  StopBgm = Find<GameEvent>("Audio/StopBgmEvent");
  // The field points at the sprite inside the asset, so it holds only while the asset stays
  // loaded. After a failed lookup the test skips the dereference and FadeMask stays null.
  if (const auto* mask = Find<Vorlen::GameAssets::SpriteAsset>("Sprites/Fade/Mask")) FadeMask = &mask->Sprite();

  // These six ids come from the engine's constants. The others are literals, so a channel renamed
  // in the data has to be renamed here by hand too.
  SceneLoadingCompleted = Find<RuntimeVariableBool>(Channels::IsSceneLoadingCompleted);
  OpenPopup = Find<Tesk::Engine::Meta::GameEventPopupState>(Channels::PopupState);
  ClosePopup = Find<GameEvent>(Channels::ClosePopup);
  PopupOpen = Find<RuntimeVariableBool>(Channels::IsPopupOpen);
  PopupAble = Find<RuntimeVariableBool>(Channels::IsPopupAble);
  JoystickEnabled = Find<RuntimeVariableBool>(Channels::IsJoystickEnabled);

  CurrentStage = Find<RuntimeVariableInt>("Channels/CurrentStage");
  CurrentFloor = Find<RuntimeVariableInt>("Channels/CurrentFloor");
  FloorBuyCount = Find<RuntimeVariableInt>("Channels/FloorBuyCount");
  ChangeGameMode = Find<GameEvent>("Channels/ChangeGameMode");
  ChangeFadeRange = Find<Tesk::Tools::GameEventFloat>("Channels/ChangeFadeRange");
  AcquireItem = Find<Vorlen::GameEventVorlenItemData>("Channels/AcquireItem");
  EnableTouchBlock = Find<GameEventBool>("Channels/EnableTouchBlock");
  IsSellAble = Find<RuntimeVariableBool>("Channels/IsSellAble");
  IsEquipAble = Find<RuntimeVariableBool>("Channels/IsEquipAble");
  ItemFloatingEffect = Find<Vorlen::GameAssets::RuntimeVariableItemFloatingEffect>("Channels/ItemFloatingEffect");

  Coin = Find<RuntimeVariableInt>("Channels/Coin");
  AddCoin = Find<Tesk::Tools::GameEventInt>("Channels/AddCoin");
  ShopElementRelease = Find<GameEvent>("Channels/ShopElementRelease");
  ShopRerollRequest = Find<GameEvent>("Channels/ShopRerollRequest");
  ShopReroll = Find<GameEvent>("Channels/ShopReroll");
  ExpandSlotCount = Find<RuntimeVariableInt>("Channels/ExpandSlotCount");
  RefreshExpandSlot = Find<GameEvent>("Channels/RefreshExpandSlot");
  ApplyExpandSlot = Find<GameEvent>("Channels/ApplyExpandSlot");
  EnableCompleteButton = Find<GameEventBool>("Channels/EnableCompleteButton");
  IsInteractableItem = Find<RuntimeVariableBool>("Channels/IsInteractableItem");
  IsExpandMode = Find<RuntimeVariableBool>("Channels/IsExpandMode");
  DefaultButtonContents = Find<GameEvent>("Channels/DefaultButtonContents");

  ManageItemViews = Find<Vorlen::GameAssets::CollectionVorlenGameItemAgent>("Channels/ManageItemViews");
  ShowItemTooltip = Find<Vorlen::GameEventVorlenItemAgent>("Channels/ShowItemTooltip");
  // The result popup and the enemy backpack overlay both receive this variable. It is their link,
  // as neither is given a pointer to the other.
  EnemyBackpackView = Find<Tesk::Tools::RuntimeVariableComponent>("Channels/EnemyBackpackView");
  AnalyticsBattleClear = Find<GameEvent>("Channels/AnalyticsBattleClear");
  AnalyticsBattleLose = Find<GameEvent>("Channels/AnalyticsBattleLose");
  AnalyticsBuyItem = Find<Tesk::Tools::GameEventString>("Channels/AnalyticsBuyItem");
}

}  // namespace vorlen::scenes::maingame
