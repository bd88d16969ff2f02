#include "Lobby/LobbyBottomUI.h"

#include <memory>

#include "StateChannels/Listener.h"

namespace Vorlen::Lobby {
namespace {

using Tesk::Tools::Listener;

// Holds the bar's progress flag for one run and lowers it when the run's frame goes, whether the
// run ended or was cancelled; it leaves the flag alone once the bar is destroyed.
class ProgressHold {
 public:
  ProgressHold(bool& flag, std::shared_ptr<bool> barLife) : _flag(flag), _barLife(std::move(barLife)) { _flag = true; }
  ProgressHold(const ProgressHold&) = delete;
  ProgressHold& operator=(const ProgressHold&) = delete;
  ~ProgressHold() {
    if (*_barLife) _flag = false;
  }

 private:
  bool& _flag;
  std::shared_ptr<bool> _barLife;
};

}  // namespace

void LobbyBottomUI::OnEnable() {
  _listeningTo = _selectPanelIndex;
  if (_listeningTo != nullptr)
    _listeningTo->AddListener(Listener<int>::Of<&LobbyBottomUI::OnSelectPanelIndexChanged>(this));
  if (_registerEntryEvent != nullptr) _registerEntryEvent->RaiseEvent(this);
}

void LobbyBottomUI::OnDisable() {
  if (_listeningTo != nullptr)
    _listeningTo->RemoveListener(Listener<int>::Of<&LobbyBottomUI::OnSelectPanelIndexChanged>(this));
  _listeningTo = nullptr;
}

void LobbyBottomUI::OnSelectPanelIndexChanged(const int& index) {
  for (size_t i = 0; i < _panelButtonAgents.size(); ++i)
    if (LobbyPanelButtonAgent* button = _panelButtonAgents[i].Get()) button->OnPressed(static_cast<int>(i) == index);
  if (_registerEntryEvent != nullptr) _registerEntryEvent->RaiseEvent(this);
}

platform::Task<> LobbyBottomUI::OnLobbyEntryEvent() {
  if (_isEventProgress) co_return;
  // The bar may be destroyed while a button plays: from then on only the copies below are used.
  std::shared_ptr<bool> barLife = EntryLifeRecord();
  ProgressHold hold(_isEventProgress, barLife);
  const std::vector<platform::Handle<LobbyPanelButtonAgent>> buttons = _panelButtonAgents;
  for (const platform::Handle<LobbyPanelButtonAgent>& handle : buttons) {
    if (!*barLife) co_return;
    LobbyPanelButtonAgent* button = handle.Get();
    if (button == nullptr) continue;
    co_await button->PlayEvent();
  }
}

}  // namespace Vorlen::Lobby
