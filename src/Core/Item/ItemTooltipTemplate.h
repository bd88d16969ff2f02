#pragma once
// The standard look of the item tooltip, built in code where an editor would hold it: a dark
// rounded card, pivoted at its bottom centre so it stands on the point it is placed at, with
// the name over the grade and category, the description, and the cooldown and damage row of
// weapons and pets. It takes no touches, so a tap on an item under it still reaches the item.
//
//   auto& tooltip = BuildItemTooltip(*canvasNode, {.ShowItemTooltip = event, .Texts = table, ...});
//
// The body is hidden until an item is shown.
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemStatusView.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

struct ItemTooltipParts {
  GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  const GameAssets::VorlenLocalizationTableAsset* Texts = nullptr;
  // The area the tooltip stays inside; none lets it go anywhere.
  platform::RectTransform* Bound = nullptr;
};

// Builds the tooltip on a new child of `parent` (a canvas, or a node covering one).
VorlenItemStatusView& BuildItemTooltip(platform::Node& parent, const ItemTooltipParts& parts);

}  // namespace Vorlen::Core
