#pragma once
// The payload of a press on a mastery node: the node and where its rectangle is. A payload
// without a node is "none" and hides the tooltip.
#include "Meta/Mastery/MasteryIconAgent.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Lobby {

class MasteryTooltipData {
 public:
  // None.
  MasteryTooltipData() = default;
  explicit MasteryTooltipData(Meta::MasteryIconAgent& iconAgent)
      : Target(iconAgent.LayoutRect()), IconAgent(&iconAgent) {}

  // The pressed node's rectangle, where the tooltip is placed.
  platform::Handle<platform::RectTransform> Target;
  platform::Handle<Meta::MasteryIconAgent> IconAgent;

  // False for none and once the node's object is gone.
  bool HasNode() const { return IconAgent && MasteryData() != nullptr; }
  const Meta::MasteryNode* MasteryData() const;
  bool IsValidUnlock() const;
  // The buy button's rule: predecessor absent or bought, the node not bought, the player's level
  // reached. Affordability is not part of it.
  bool IsActiveUnlockButton() const;
  void UnlockEvent() const;
};

}  // namespace Vorlen::Lobby
