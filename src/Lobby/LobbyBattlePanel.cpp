#include "Lobby/LobbyBattlePanel.h"

#include <climits>
#include <string>

#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"

namespace Vorlen::Lobby {
namespace {

using Tesk::Tools::Listener;
using Tesk::Tools::StoredVariableInt;

// True when the store holds an entry of another kind (a text, a float) under the variable's
// key: such an entry answers every default it is asked with.
bool HoldsAnotherKind(const StoredVariableInt& variable) {
  const platform::KeyValueStore& store = platform::KeyValueStore::Current();
  if (!store.HasKey(variable.Key())) return false;
  return store.GetInt(variable.Key(), INT_MIN) == INT_MIN && store.GetInt(variable.Key(), INT_MAX) == INT_MAX;
}

void Mend(StoredVariableInt& variable, int value, const std::string& why) {
  platform::Log::Warning("Lobby display value '" + variable.Key() + "' " + why + "; showing " + std::to_string(value));
  variable.SetValue(value);
}

// Lifts the input block when the entry sequence ends, also when it ends early because the lobby
// is left (its frame is then destroyed at its wait). It holds only the event asset, which
// outlives the panel.
class TouchBlockHold {
 public:
  explicit TouchBlockHold(Tesk::Tools::GameEventBool* event) : _event(event) {
    if (_event != nullptr) _event->RaiseEvent(true);
  }
  TouchBlockHold(const TouchBlockHold&) = delete;
  TouchBlockHold& operator=(const TouchBlockHold&) = delete;
  ~TouchBlockHold() {
    if (_event != nullptr) _event->RaiseEvent(false);
  }

 private:
  Tesk::Tools::GameEventBool* _event;
};

}  // namespace

struct LobbyBattlePanel::Resource {
  StoredVariableInt* Display = nullptr;
  int Real = 0;
  Tesk::Engine::CollectItem* Item = nullptr;
  Tesk::Tools::RuntimeVariableTransform* Pivot = nullptr;
};

LobbyBattlePanel::Resource LobbyBattlePanel::ResourceAt(int index) {
  Core::PlayerDataAsset* player = _playerDataAsset;
  switch (index) {
    case 0:
      return {_data.DisplayExp, player != nullptr ? player->Exp() : 0, _collectItemExp.Get(), _collectExpPivot};
    case 1:
      return {_data.DisplayGold, player != nullptr ? player->Gold() : 0, _collectItemGold.Get(), _collectGoldPivot};
    default:
      return {_data.DisplaySoul, player != nullptr ? player->Soul() : 0, _collectItemSoul.Get(), _collectSoulPivot};
  }
}

void LobbyBattlePanel::Start() {
  if (LobbyStageScrollUI* carousel = _stageScrollUI.Get())
    _selectSubscription = carousel->SubscribeSelectStageIndex([this](const int& index) { Refresh(index); });
  if (_playerDataAsset != nullptr) {
    _playerDataAsset->UseResourceValueCallback.Add(Listener<>::Of<&LobbyBattlePanel::RefreshDisplayResource>(this));
    _listeningToResourceUse = true;
  }
}

void LobbyBattlePanel::OnEnable() {
  _isLevelUp = false;
  _listeningExp = _collectExpEvent;
  _listeningGold = _collectGoldEvent;
  _listeningSoul = _collectSoulEvent;
  if (_listeningExp != nullptr) _listeningExp->AddListener(Listener<int>::Of<&LobbyBattlePanel::IncreaseDisplayExp>(this));
  if (_listeningGold != nullptr) _listeningGold->AddListener(Listener<int>::Of<&LobbyBattlePanel::IncreaseDisplayGold>(this));
  if (_listeningSoul != nullptr) _listeningSoul->AddListener(Listener<int>::Of<&LobbyBattlePanel::IncreaseDisplaySoul>(this));
  if (_registerEntryEvent != nullptr) _registerEntryEvent->RaiseEvent(this);
}

void LobbyBattlePanel::OnDisable() {
  if (_listeningExp != nullptr) _listeningExp->RemoveListener(Listener<int>::Of<&LobbyBattlePanel::IncreaseDisplayExp>(this));
  if (_listeningGold != nullptr)
    _listeningGold->RemoveListener(Listener<int>::Of<&LobbyBattlePanel::IncreaseDisplayGold>(this));
  if (_listeningSoul != nullptr)
    _listeningSoul->RemoveListener(Listener<int>::Of<&LobbyBattlePanel::IncreaseDisplaySoul>(this));
  _listeningExp = _listeningGold = _listeningSoul = nullptr;
}

void LobbyBattlePanel::OnDestroy() {
  RefreshDisplayResource();
  if (_listeningToResourceUse && _playerDataAsset != nullptr)
    _playerDataAsset->UseResourceValueCallback.Remove(Listener<>::Of<&LobbyBattlePanel::RefreshDisplayResource>(this));
  _listeningToResourceUse = false;
  _selectSubscription.Dispose();
}

void LobbyBattlePanel::Refresh(int selectStageIndex) {
  platform::Node* button = _completeButton.Get();
  if (button == nullptr) return;
  button->SetActive(_vorlenDataAsset != nullptr && selectStageIndex == _vorlenDataAsset->GetActiveStageIndex());
}

void LobbyBattlePanel::OnClickPlayButton() {
  Tesk::Tools::BooleanEventSplitter* splitter = _changeSceneEvent.Get();
  if (splitter == nullptr) return;
  LobbyStageScrollUI* carousel = _stageScrollUI.Get();
  const int page = carousel != nullptr ? carousel->SelectStageIndex() : 0;
  splitter->OnValueChanged(page != 0);
}

void LobbyBattlePanel::RefreshDisplayResource() {
  for (int i = 0; i < 3; ++i) {
    Resource r = ResourceAt(i);
    if (r.Display != nullptr && r.Display->Value() != r.Real) r.Display->SetValue(r.Real);
  }
}

void LobbyBattlePanel::IncreaseDisplayExp(const int& value) {
  if (_data.DisplayExp != nullptr) _data.DisplayExp->SetValue(_data.DisplayExp->Value() + value);
}
void LobbyBattlePanel::IncreaseDisplayGold(const int& value) {
  if (_data.DisplayGold != nullptr) _data.DisplayGold->SetValue(_data.DisplayGold->Value() + value);
}
void LobbyBattlePanel::IncreaseDisplaySoul(const int& value) {
  if (_data.DisplaySoul != nullptr) _data.DisplaySoul->SetValue(_data.DisplaySoul->Value() + value);
}

void LobbyBattlePanel::MendDisplayValues() {
  StoredVariableInt* values[] = {_data.DisplayExp, _data.DisplayGold, _data.DisplaySoul, _data.DisplayClearStageLevel};
  for (StoredVariableInt* v : values)
    if (v != nullptr && HoldsAnotherKind(*v)) Mend(*v, v->Value(), "held a value of another kind");

  for (int i = 0; i < 3; ++i) {
    Resource r = ResourceAt(i);
    if (r.Display == nullptr) continue;
    const int shown = r.Display->Value();
    // A display value never passes its real value in play: the flights pay exactly the
    // difference. More, or a negative amount, can only be stored data gone wrong.
    if (shown > r.Real || shown < 0) Mend(*r.Display, r.Real, "was " + std::to_string(shown) + ", out of reach of " + std::to_string(r.Real));
  }
  if (StoredVariableInt* clear = _data.DisplayClearStageLevel; clear != nullptr && _vorlenDataAsset != nullptr) {
    const int shown = clear->Value();
    const int real = _vorlenDataAsset->GetClearStageLevel();
    // Clear flags are never taken back, so the level shown can only lag behind the real one.
    if (shown < -1 || shown > real) Mend(*clear, real, "was " + std::to_string(shown) + ", beyond the clear level " + std::to_string(real));
  }
}

void LobbyBattlePanel::StartCollect(int index) {
  Resource r = ResourceAt(index);
  auto& completed = _collectingCompleted[static_cast<size_t>(index)];
  if (r.Display == nullptr) return;
  const int shown = r.Display->Value();
  if (shown == r.Real) return;
  completed = false;
  if (index == 0 && _playerDataAsset != nullptr)
    _isLevelUp = _playerDataAsset->ExpToLevel(shown) != _playerDataAsset->Level();
  if (r.Item == nullptr || shown > r.Real) {
    // No flight to show it (or nothing to fly): the counter takes the real value at once.
    r.Display->SetValue(r.Real);
    completed = true;
    return;
  }
  platform::Node* attractor = r.Pivot != nullptr ? r.Pivot->Value().Get() : nullptr;
  // Run when the flight lands, possibly after the panel is gone: the display value and the
  // balance are assets and outlive it; the landed mark is the panel's own.
  Core::PlayerDataAsset* player = _playerDataAsset;
  StoredVariableInt* display = r.Display;
  platform::Handle<LobbyBattlePanel> self(this);
  auto finish = [player, display, self, index] {
    const int real = player != nullptr ? (index == 0 ? player->Exp() : index == 1 ? player->Gold() : player->Soul()) : 0;
    display->SetValue(real);
    if (LobbyBattlePanel* panel = self.Get()) panel->_collectingCompleted[static_cast<size_t>(index)] = true;
  };
  r.Item->OnCollectEvent(attractor, Tesk::Engine::CollectData(nullptr, r.Real - shown), finish);
}

platform::Task<> LobbyBattlePanel::ResourceChangeEvent() {
  platform::CancellationToken token = GetCancellationTokenOnDestroy();
  _collectingCompleted = {true, true, true};
  for (int i = 0; i < 3; ++i) StartCollect(i);
  co_await platform::NextFrame(token);
}

bool LobbyBattlePanel::AllCollected() {
  for (int i = 0; i < 3; ++i) {
    if (_collectingCompleted[static_cast<size_t>(i)]) continue;
    Resource r = ResourceAt(i);
    if (r.Item != nullptr) return false;
    if (r.Display != nullptr) r.Display->SetValue(r.Real);
    _collectingCompleted[static_cast<size_t>(i)] = true;
  }
  return true;
}

platform::Task<> LobbyBattlePanel::OnLobbyEntryEvent() {
  if (_isEventProgress) co_return;
  // Leaving the lobby ends the sequence at its current wait; the hold then lifts the block.
  platform::CancellationToken token = GetCancellationTokenOnDestroy();
  TouchBlockHold block(_touchBlockObject);
  _isEventProgress = true;

  co_await platform::Delay(EntryDelaySeconds, token);
  MendDisplayValues();
  platform::Task<> resources = ResourceChangeEvent();
  co_await resources;

  const int clearLevel = _vorlenDataAsset != nullptr ? _vorlenDataAsset->GetClearStageLevel() : -1;
  if (_data.DisplayClearStageLevel != nullptr && _data.DisplayClearStageLevel->Value() != clearLevel) {
    if (LobbyStageScrollUI* carousel = _stageScrollUI.Get()) {
      platform::Task<> clear = carousel->StageClearEvent(clearLevel);
      co_await clear;
      // The carousel's sequence outlives the lobby on its own; this one does not.
      if (token.IsCancellationRequested()) co_return;
    }
    if (_openPopupEvent != nullptr) _openPopupEvent->RaiseEvent(Tesk::Engine::Meta::PopupType::NewAvailable);
    _data.DisplayClearStageLevel->SetValue(clearLevel);
  }

  auto landedAndNoPopup = [this] { return AllCollected() && !IsPopupOpen(); };
  co_await platform::WaitUntil(landedAndNoPopup, token);

  if (_isLevelUp) {
    if (_openPopupEvent != nullptr) _openPopupEvent->RaiseEvent(Tesk::Engine::Meta::PopupType::LevelUp);
    auto popupClosed = [this] { return !IsPopupOpen(); };
    co_await platform::WaitUntil(popupClosed, token);
    _isLevelUp = false;
  }
  _isEventProgress = false;
}

}  // namespace Vorlen::Lobby
