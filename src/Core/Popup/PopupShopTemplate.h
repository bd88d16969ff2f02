#pragma once
// The standard look of the shop, built in code where an editor would hold it: a light dimmer over
// the manage screen, and a panel over the top of it with the title, the coin count, a close
// button, a row of offer cards and the reroll button.
//
//   auto& shop = BuildPopupShop(*canvasNode, {.Coin = coin, .AddCoin = addCoin, ...});
//   agent._popups.Add(PopupType::Shop, &shop);
//
// An offer card shows its item (scaled to the card) over a band in the item's grade colour and
// its price under it; tapping the card selects it, which lights its frame and shows its buy
// button over the price (greyed while the offer can't be bought); a sold-out card is covered by
// a sold-out mark. Tapping anywhere else on the panel or the dimmer releases the selection. The
// reroll button raises the reroll request; the close button the shared close event.
//
// The popup is built inactive, as popups are authored; the agent opens it.
#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Popup/PopupShop.h"
#include "Core/UI/RunScreenParts.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

struct PopupShopParts {
  Tesk::Tools::RuntimeVariableInt* Coin = nullptr;
  Tesk::Tools::GameEventInt* AddCoin = nullptr;
  Tesk::Tools::GameEvent* ClosePopup = nullptr;
  Tesk::Tools::GameEvent* ElementRelease = nullptr;
  // The reroll button raises the request; the shop raises RerollDone once a reroll is paid.
  Tesk::Tools::GameEvent* RerollRequest = nullptr;
  Tesk::Tools::GameEvent* RerollDone = nullptr;
  GameEventVorlenItemData* AcquireItem = nullptr;
  Tesk::Tools::GameEventString* AnalyticsBuyItem = nullptr;
  GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  Tesk::Tools::RuntimeVariableInt* ExpandSlotCount = nullptr;
  const GameAssets::VorlenItemContainerAsset* ItemContainer = nullptr;
  // Grade colours and the item views' tiles.
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  int OfferCount = 3;
  // With a table, the labels below follow the chosen language; the strings are shown without one.
  RunScreen::Texts Texts = {};
  std::string Title = "Shop";
  std::string BuyLabel = "Buy";
  std::string Hint = "Tap an item to see what it does";
  std::string SoldOutLabel = "SOLD OUT";
  std::string CostTextFormat = "{0}";
};

// Builds the shop on a new child of `parent` stretched over it (a canvas, or a node covering one)
// and wires the shop's and the offers' scene fields. Offer i is the node "Panel/Offers/Offer{i}".
PopupShop& BuildPopupShop(platform::Node& parent, const PopupShopParts& parts);

}  // namespace Vorlen::Core
