/*
 * Listens to the three display variables while the component is enabled and redraws the whole bar
 * whenever one of them notifies. OnEnable also draws once itself, so values written while nothing
 * was listening still show. Refresh handles gold and soul first, so they are drawn even when the
 * player data or the experience variable is absent.
 */
#include "Lobby/LobbyTopUI.h"

#include <cstdlib>

#include "StateChannels/Listener.h"

namespace Vorlen::Lobby {

namespace {

using Tesk::Tools::Listener;
using Tesk::Tools::StoredVariableInt;

void SetText(const platform::Handle<platform::Text>& text, std::string value) {
  if (platform::Text* label = text.Get()) label->SetText(std::move(value));
}

}  // namespace

std::string LobbyTopUI::FormatGrouped(int value) {
  // Widened first, so the smallest int has a magnitude to print.
  const long long wide = value;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string out;
  if (wide < 0) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in when the digits still to come are a multiple of three: for 1234567 that
    // holds at i = 1 (6 left) and i = 4 (3 left). The test i > 0 keeps 123456 from starting with a
    // comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

void LobbyTopUI::OnEnable() {
  _listeningExp = _displayExp;
  _listeningGold = _displayGold;
  _listeningSoul = _displaySoul;
  for (StoredVariableInt* variable : {_listeningExp, _listeningGold, _listeningSoul})
    if (variable != nullptr) variable->AddListener(Listener<>::Of<&LobbyTopUI::Refresh>(this));
  Refresh();
}

void LobbyTopUI::OnDisable() {
  for (StoredVariableInt* variable : {_listeningExp, _listeningGold, _listeningSoul})
    if (variable != nullptr) variable->RemoveListener(Listener<>::Of<&LobbyTopUI::Refresh>(this));
  _listeningExp = _listeningGold = _listeningSoul = nullptr;
}

void LobbyTopUI::Refresh() {
  if (_displayGold != nullptr) SetText(_goldText, FormatGrouped(_displayGold->Value()));
  if (_displaySoul != nullptr) SetText(_soulText, std::to_string(_displaySoul->Value()));
  if (_playerDataAsset == nullptr || _displayExp == nullptr) return;

  // The progress guards a zero step in the table: such a level shows a full bar rather than
  // dividing by zero.
  const Core::PlayerDataAsset::LevelProgress progress = _playerDataAsset->GetLevelProgress(_displayExp->Value());
  // Stays 1 at the top level, where neither Gained, Needed nor Ratio is read.
  float size = 1;
  if (progress.IsMaxLevel) {
    SetText(_expText, "MAX");
  } else {
    SetText(_expText, std::to_string(progress.Gained) + "/" + std::to_string(progress.Needed));
    size = progress.Ratio;
  }
  if (platform::Scrollbar* bar = _scrollbar.Get()) bar->SetSize(size);
  SetText(_levelText, std::to_string(progress.Level));
}

}  // namespace Vorlen::Lobby
