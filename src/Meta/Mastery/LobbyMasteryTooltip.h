#pragma once
// The tooltip over a pressed mastery node: the mastery's name, description and cost and, while
// the node may be bought (its turn in the chain, level reached, not bought yet), a buy button
// whose look says whether the cost is affordable.
//
//   press on a node   the tooltip shows that node above it (a payload without a node or target
//                     hides it)
//   buy               re-checks the node's turn and the cost, stores the node, pays the cost,
//                     refreshes the node and its successor, raises the unlock event, hides the
//                     tooltip; refused (nothing paid or stored, tooltip stays) when the node is
//                     no longer next in its chain or the cost is not affordable
// A second press of the buy button finds the tooltip hidden and buys nothing more.
#include <string>

#include "Core/Player/PlayerDataAsset.h"
#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/GameEvent.h"
#include "UI/UITargetYPositionAdjuster.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Lobby {

class LobbyMasteryTooltip : public platform::Component {
 public:
  static constexpr const char* MasteryNameFormat = "Mastery_Title_{0}";
  static constexpr const char* MasteryDescFormat = "Mastery_Desc_{0}";

  // Scene data.
  platform::Handle<platform::Node> _tooltipView;
  Tesk::Tools::GameEvent* _masteryUnlockEvent = nullptr;
  Core::PlayerDataAsset* _playerDataAsset = nullptr;
  platform::Handle<UI::UITargetYPositionAdjuster> _positionAdjuster;
  RuntimeVariableMasteryTooltipData* _masteryTooltipData = nullptr;
  platform::Handle<platform::Text> _masteryNameText;
  platform::Handle<platform::Text> _masteryDescText;
  platform::Handle<platform::Text> _masteryCost;
  platform::Handle<platform::Node> _buyButton;
  // True: the cost is affordable; false: it is not.
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _buttonSplitter;

  void ShowTooltip(const MasteryTooltipData& tooltipData);
  // Bound to the buy button.
  void OnUnlockEvent();

  // The node shown; none while hidden.
  const MasteryTooltipData& TooltipData() const { return _tooltipData; }
  bool IsShown() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static std::string Localized(const std::string& key);
  // The key's text used as a format for the node's value.
  static std::string MasteryText(const char* keyFormat, const Meta::MasteryNode& node);

  MasteryTooltipData _tooltipData;
  RuntimeVariableMasteryTooltipData* _listeningTo = nullptr;
  // The cost text's colour from the scene, shown whenever there is no buy button.
  platform::Color _defaultCostColor = platform::Color::White();
};

}  // namespace Vorlen::Lobby
