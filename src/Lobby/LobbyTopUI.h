#pragma once
// The lobby's top bar: gold, soul, the player level and the experience bar. It shows the
// display values the battle panel counts up on entry, not the real balances, so the counters
// rise while the collect flights land. Every write of a display value redraws the bar.
//
// Gold shows its thousands grouped ("1,234,567"), soul in plain digits. Below the top level the
// experience text is "gained/needed" within the current level and the bar's handle covers that
// share; at the top level the text is "MAX" and the bar is full.
#include <string>

#include "Core/Player/PlayerDataAsset.h"
#include "StateChannels/StoredVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

namespace Vorlen::Lobby {

class LobbyTopUI : public platform::Component {
 public:
  // Scene data.
  const Core::PlayerDataAsset* _playerDataAsset = nullptr;
  platform::Handle<platform::Text> _goldText;
  platform::Handle<platform::Text> _soulText;
  platform::Handle<platform::Text> _levelText;
  platform::Handle<platform::Text> _expText;
  Tesk::Tools::StoredVariableInt* _displayExp = nullptr;
  Tesk::Tools::StoredVariableInt* _displayGold = nullptr;
  Tesk::Tools::StoredVariableInt* _displaySoul = nullptr;
  platform::Handle<platform::Scrollbar> _scrollbar;

  // Redraws the four labels and the bar from the display values. A missing label or bar is
  // skipped; without the player data the level and experience are left as they are.
  void Refresh();

  // Whole number with its thousands grouped by commas, minus sign first: 1234567 -> "1,234,567".
  static std::string FormatGrouped(int value);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The variables the listeners were added to, so a field changed while enabled leaves no
  // listener behind.
  Tesk::Tools::StoredVariableInt* _listeningExp = nullptr;
  Tesk::Tools::StoredVariableInt* _listeningGold = nullptr;
  Tesk::Tools::StoredVariableInt* _listeningSoul = nullptr;
};

}  // namespace Vorlen::Lobby
