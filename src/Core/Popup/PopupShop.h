#pragma once
// The shop of the manage phase, opened as PopupType::Shop. It shows a fixed number of offers,
// rolls them once per floor from the floor's grade weights, lets the player select one offer at a
// time and buy it, and rerolls every offer for RerollPrice coins. Buying pays, hands the item to
// the manage phase through the acquire event and closes the shop.
//
//   opening    the coin count; on the first opening of a floor the offers are rolled (a later
//              opening on the same floor shows the same offers, sold-out ones included); the
//              reroll request and the release request are listened to; the texts refreshed
//   closing    the shop's own two listeners are removed, nobody else's
//   reroll     refused, with nothing paid or counted, when the coins are short or no item at all
//              can be offered; otherwise the price is paid, every offer rolled again, and the
//              reroll announced on _rerollDoneEvent (the manage phase counts it as a purchase)
//   buy        the selected offer buys itself (PopupShopElement::BuyItemEvent); on success the
//              shop asks to be closed
//
// Rolling (GenerateItem), slot by slot in display order: a grade is drawn from the floor's weights
// (Bag only while the player's backpack has a closed cell), then an item of that grade, drawn
// again when it is already on offer. The items that can be offered are the container's items
// unlocked before the run's stage (UnlockedStage < the stage key), all potions and all bags. The
// draw is bounded: after MaxDrawAttempts misses the slot takes one of the items still free in the
// drawable grades, uniformly; when no drawable grade has an item left, that slot and the ones
// after it stay empty and hidden, so the shop shows what it can offer and never spins.
//
// The run's stage, floor, floor economy and player backpack come from the run manager; without
// one the shop rolls nothing.
#include <map>
#include <vector>

#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Popup/PopupShopElement.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Core {

class StageFloorData;

class PopupShop : public Tesk::Engine::Meta::PopupBehaviour {
 public:
  using ItemList = std::vector<const GameAssets::VorlenItemDataAsset*>;

  // Draws of one slot before it takes a free item directly.
  static constexpr int MaxDrawAttempts = 64;
  static constexpr platform::Color AffordableColor{1, 1, 1, 1};
  static constexpr platform::Color UnaffordableColor{1, 0, 0, 1};

  // Scene data.
  Tesk::Tools::RuntimeVariableInt* _coin = nullptr;
  Tesk::Tools::GameEventInt* _addCoinEvent = nullptr;
  Tesk::Tools::GameEvent* _popupCloseEvent = nullptr;
  Tesk::Tools::GameEvent* _elementReleaseEvent = nullptr;
  std::vector<platform::Handle<PopupShopElement>> _elements;
  const GameAssets::VorlenItemContainerAsset* _itemContainerAsset = nullptr;
  // The reroll control's request.
  Tesk::Tools::GameEvent* _elementRerollEvent = nullptr;
  // Raised once a reroll has been paid and made.
  Tesk::Tools::GameEvent* _rerollDoneEvent = nullptr;
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _booleanEventSplitter;
  platform::Handle<platform::Text> _myCoinText;
  platform::Handle<platform::Text> _rerollCoinText;

  void GenerateItem();
  // The tutorial's offers: slot i shows items[i] (null entries and slots beyond the list are
  // rolled, distinct from everything already placed). The floor the offers belong to is kept.
  void GenerateItemForced(const ItemList& items);
  void RerollItems();
  void BuyItemEvent();
  void RefreshEvent(PopupShopElement* selectedElement);
  void RefreshButton();
  PopupShopElement* GetSelectedElement() const;
  VorlenItemGrade GetRandomGradeByWeight();

  // The floor whose offers are on show; 0 before the first roll.
  int CurrentFloor() const { return _currentFloor; }
  // The items the shop may offer, by grade (built on the first roll of a run).
  const std::map<VorlenItemGrade, ItemList>& Items() const { return _items; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnReleaseRequested();
  // Builds _items once the run's stage is known; false while it is not.
  bool BuildItemLists();
  // Fills every slot without a given item (a non-null entry at its index) with a rolled item not
  // yet in _offered; a slot the roll cannot fill is emptied.
  void RollOffers(const ItemList& given);
  // Fills _tempFree with the items of the drawable grades (those not on offer, with
  // `skipOffered`); false when there are none.
  bool CollectFreeItems(const StageFloorData& floor, bool isImportBag, bool skipOffered);
  // Whether a roll could fill at least one offer.
  bool CanOfferAny();
  const GameAssets::VorlenItemDataAsset* DrawItem();
  bool IsOffered(const GameAssets::VorlenItemDataAsset* item) const;
  StageFloorData* FloorData() const;
  bool IsImportBag() const;
  void RefreshCoinTexts();

  int _currentFloor = 0;
  bool _itemsBuilt = false;
  std::map<VorlenItemGrade, ItemList> _items;
  ItemList _offered;
  ItemList _tempFree;
  std::vector<platform::Subscription> _selectSubscriptions;
  // The events the two listeners were added to, so a field changed meanwhile leaves nothing behind.
  Tesk::Tools::GameEvent* _listeningToReroll = nullptr;
  Tesk::Tools::GameEvent* _listeningToRelease = nullptr;
};

}  // namespace Vorlen::Core
