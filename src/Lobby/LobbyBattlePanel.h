#pragma once
// The lobby's main panel over the stage carousel, with the play control, and the first step of
// the lobby's entry sequence (priority 0).
//
// The lobby shows resources from stored display values, not from the real balances. On entry
// the panel counts each display value up to its real value with that resource's collect
// flight, so the gains of the last run are seen arriving; the flights' payments reach it
// through the three collect events and are added as they land, and each flight's end sets the
// exact real value.
//
// Entry sequence (OnLobbyEntryEvent), input blocked throughout:
//   wait 0.5 s of game time
//   start the flights of the resources whose display value lags (experience first; a level
//   reached by the gained experience is noted), wait one frame
//   a stage cleared since the last entry: the carousel's clear sequence, then the
//   new-available popup requested, then the display clear level stored
//   wait until every flight has landed and no popup is open
//   a level reached: the level-up popup, and wait until it is closed
//
// Stored display values that no play could have left are mended with a warning line instead of
// being animated: a resource shown above its real value, or below 0, is set to the real value;
// a display clear level below -1 or above the real clear level is set to the real clear level.
// An entry of another kind under a display key (a stored text) is answered by the store as
// absent, so the variable's default is shown; the panel says so once and writes the default
// back as an int. A flight whose collect item is gone counts as landed, so the sequence always
// ends.
//
// Leaving the lobby mid-sequence ends the sequence quietly and lifts the input block; every
// display value is then set to its real value, as on every destruction of the panel.
#include <array>
#include <functional>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "Engine/Meta/Collect/CollectItem.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Lobby/ILobbyEntryEvent.h"
#include "Lobby/LobbyBattlePanelData.h"
#include "Lobby/LobbyStageScrollUI.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Lobby {

class LobbyBattlePanel : public platform::Component, public ILobbyEntryEvent {
 public:
  // Seconds of game time between the lobby's entry and the first flight.
  static constexpr float EntryDelaySeconds = 0.5f;

  // Scene data.
  Core::PlayerDataAsset* _playerDataAsset = nullptr;
  const GameAssets::VorlenDataAsset* _vorlenDataAsset = nullptr;
  GameEventILobbyEvent* _registerEntryEvent = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* _openPopupEvent = nullptr;
  platform::Handle<LobbyStageScrollUI> _stageScrollUI;
  platform::Handle<platform::Node> _completeButton;
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _changeSceneEvent;
  platform::Handle<Tesk::Engine::CollectItem> _collectItemGold;
  platform::Handle<Tesk::Engine::CollectItem> _collectItemSoul;
  platform::Handle<Tesk::Engine::CollectItem> _collectItemExp;
  Tesk::Tools::RuntimeVariableTransform* _collectGoldPivot = nullptr;
  Tesk::Tools::RuntimeVariableTransform* _collectSoulPivot = nullptr;
  Tesk::Tools::RuntimeVariableTransform* _collectExpPivot = nullptr;
  Tesk::Tools::GameEventInt* _collectExpEvent = nullptr;
  Tesk::Tools::GameEventInt* _collectGoldEvent = nullptr;
  Tesk::Tools::GameEventInt* _collectSoulEvent = nullptr;
  // True blocks the lobby's input.
  Tesk::Tools::GameEventBool* _touchBlockObject = nullptr;
  // True while a popup is open.
  Tesk::Tools::RuntimeVariableBool* _isEnablePopup = nullptr;
  LobbyBattlePanelData _data;

  // ILobbyEntryEvent.
  bool IsEventProgress() const override { return _isEventProgress; }
  platform::Task<> OnLobbyEntryEvent() override;
  int Priority() const override { return 0; }

  // The play control is shown on the active stage's page only.
  void Refresh(int selectStageIndex);
  // Bound to the play control: false to the splitter on page 0, true on every other page.
  void OnClickPlayButton();
  // Sets each display value that differs from its real value to the real value.
  void RefreshDisplayResource();
  void IncreaseDisplayExp(const int& value);
  void IncreaseDisplayGold(const int& value);
  void IncreaseDisplaySoul(const int& value);
  // Starts the flights of the lagging resources and completes one frame later.
  platform::Task<> ResourceChangeEvent();

  bool IsLevelUp() const { return _isLevelUp; }
  // Per resource (0 experience, 1 gold, 2 soul): its flight has landed, or it had none.
  bool IsCollectingCompleted(int resource) const { return _collectingCompleted[static_cast<size_t>(resource)]; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Resource;
  Resource ResourceAt(int index);
  void StartCollect(int index);
  // Mends stored display values that no play could have left (see the file's note).
  void MendDisplayValues();
  // A flight that can no longer land (its collect item is gone) counts as landed, with the
  // real value shown.
  bool AllCollected();
  bool IsPopupOpen() const { return _isEnablePopup != nullptr && _isEnablePopup->Value(); }

  bool _isLevelUp = false;
  std::array<bool, 3> _collectingCompleted{false, false, false};
  bool _isEventProgress = false;
  platform::Subscription _selectSubscription;
  bool _listeningToResourceUse = false;
  Tesk::Tools::GameEventInt* _listeningExp = nullptr;
  Tesk::Tools::GameEventInt* _listeningGold = nullptr;
  Tesk::Tools::GameEventInt* _listeningSoul = nullptr;
};

}  // namespace Vorlen::Lobby
