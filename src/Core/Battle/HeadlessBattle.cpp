/*
 * Assembles a run's node tree by hand and lets a caller drive it frame by frame. The constructor
 * gathers channels and data, builds the battle screen from them, then hands both to the run
 * manager. Entering and leaving a battle raise the same channel, so the manager's current mode
 * decides the direction. Results are seen only as popup requests, counted by a listener that lives
 * as long as the object.
 */
#include "Core/Battle/HeadlessBattle.h"

#include "Core/Character/CharacterDataAsset.h"
#include "StateChannels/Listener.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Runtime.h"

namespace Vorlen::Core {

using Tesk::Engine::Meta::PopupType;

HeadlessBattle::HeadlessBattle(platform::AssetDatabase& db, const HeadlessBattleData& data) {
  LoadBattleScreenChannels(db, _parts);
  _parts.GameData = data.GameData;
  _parts.PetTable = data.PetTable;
  _parts.MonsterVisuals = data.MonsterVisuals;
  _changeGameMode = db.Load<Tesk::Tools::GameEvent>("Channels/ChangeGameMode");

  // Captures this, so the listener must be removed before the object goes. Other popup types pass
  // uncounted.
  _onPopup = [this](const PopupType& type) {
    if (type == PopupType::BattleResult) ++_resultRequests;
  };
  if (_parts.PopupState != nullptr) _parts.PopupState->AddListener(Tesk::Tools::Listener<PopupType>::Of(_onPopup));

  _root = platform::Node::Create("MainGame");
  // Held inactive until the manager's fields are filled in, so the tree is not switched on half
  // wired.
  _root->SetActive(false);
  platform::Node* manage = _root->CreateChild("Manage");
  _battlePhase = _root->CreateChild("Battle");
  _screen = BuildBattleScreen(*_battlePhase, _parts);

  _manager = &_root->AddComponent<MainGameManager>();
  _manager->_delvorDataAsset = data.GameData;
  _manager->_characterData = data.Character;
  _manager->_manageAgent = manage;
  _manager->_battleAgent = _battlePhase;
  _manager->_battleTimer = _screen.Timer;
  _manager->_openPopupEvent = _parts.PopupState;
  _manager->_isOpenPopupEvent = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupOpen");
  _manager->_sceneLoadingCompleted = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSceneLoadingCompleted");
  _manager->_currentStage = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentStage");
  _manager->_currentFloor = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor");
  _manager->_changeGameModeEvent = _changeGameMode;
  _manager->_changeFadeRangeValue = db.Load<Tesk::Tools::GameEventFloat>("Channels/ChangeFadeRange");
  _manager->_acquireItemEvent = db.Load<GameEventVorlenItemData>("Channels/AcquireItem");
  // Nothing loads a scene here: the run counts as loaded from the start.
  _manager->_sceneLoadingCompleted->SetValue(true);
  _root->SetActive(true);
}

HeadlessBattle::~HeadlessBattle() {
  // The channel belongs to the database and can be raised after this object is gone.
  if (_parts.PopupState != nullptr) _parts.PopupState->RemoveListener(Tesk::Tools::Listener<PopupType>::Of(_onPopup));
  platform::Destroy(_root);
}

void HeadlessBattle::EnterBattle() {
  if (_changeGameMode != nullptr) _changeGameMode->RaiseEvent();
}

bool HeadlessBattle::LeaveBattle(platform::Runtime& runtime, int maxFrames) {
  if (_changeGameMode != nullptr) _changeGameMode->RaiseEvent();
  // The mode alone is not enough: the switch must have ended too.
  return runtime.StepUntil([this] { return _manager->GameMode() == MainGameMode::Manage && !_manager->IsSwitching(); }, maxFrames);
}

bool HeadlessBattle::StepUntilResult(platform::Runtime& runtime, int maxFrames) {
  // Sampled on entry, so earlier requests don't count: with 2 so far, it waits for the third.
  const int before = _resultRequests;
  return runtime.StepUntil([this, before] { return _resultRequests > before; }, maxFrames);
}

}  // namespace Vorlen::Core
