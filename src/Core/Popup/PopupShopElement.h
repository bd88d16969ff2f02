#pragma once
// One offer of the shop: an item's view, its price and its buy button. The shop fills it with
// Initialize each time it rolls; the player selects it by tapping it and buys it from its buy
// button. An offer is sold once per filling: a sold-out offer can be neither selected nor bought
// until the shop fills it again.
//
//   Initialize(item)   the Initialize look, the item's view at rotation 0 with its Equip cells
//                      and effects, the price = the item's BuyPrice, the grade colour, the price
//                      texts; not sold out
//   Clear()            the offer holds no item: it hides itself (a roll that runs out of items
//                      to offer shows only the offers it could fill)
//   OnClick()          selects the offer, unless it is empty or sold out
//   BuyItemEvent()     all or nothing: refused (false, nothing changed) when the offer is empty,
//                      sold out, not affordable, or a bag while the backpack has no closed cell
//                      left to open or an expansion is still waiting; otherwise the price is paid
//                      through the add-coin event and, once the coins show it paid, the item goes
//                      out through the acquire event, the offer is sold out and the purchase is
//                      reported to analytics by the part of the item's name key after its last
//                      underscore
//
// Every change of the selection shows or hides the item tooltip for the offer's view and its
// chain cells (unlit). Each state plays its feedback sequence from _stateFeedbacks.
#include <string>

#include "Core/Item/VorlenGameItemAgent.h"
#include "Core/Item/VorlenItem.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/InspectorEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Core {

class PopupShopElement : public platform::Component {
 public:
  enum class ElementState { Normal = 0, Selected = 1, SoldOut = 2, Reroll = 3, Initialize = 4 };

  static constexpr platform::Color AffordableColor{1, 1, 1, 1};
  static constexpr platform::Color UnaffordableColor{1, 0, 0, 1};

  // Scene data.
  Tesk::Tools::RuntimeVariableInt* _coin = nullptr;
  Tesk::Tools::GameEventInt* _addCoinEvent = nullptr;
  Tesk::Tools::GameEventString* _analyticsBuyItemEvent = nullptr;
  const GameAssets::VorlenDataAsset* _gameDataAsset = nullptr;
  GameEventVorlenItemData* _acquireItemEvent = nullptr;
  platform::Handle<VorlenGameItemAgent> vorlenGameItemAgent;
  platform::Handle<platform::Text> _costText;
  platform::Handle<platform::Text> _costButtonText;
  std::string _costTextFormat = "{0}";
  Tesk::Tools::SerializeDictionary<ElementState, platform::Handle<platform::FeedbackPlayer>> _stateFeedbacks;
  Tesk::Tools::InspectorEvent<platform::Color> _changeGradeColorEvent;
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _booleanEventSplitter;
  // Cells the expansion still waits to open; a bag is not sold while it is above 0. Unset, only
  // the closed cells of the run manager's player backpack decide.
  Tesk::Tools::RuntimeVariableInt* _expandSlotCount = nullptr;

  void Initialize(const GameAssets::VorlenItemDataAsset* itemData);
  void Clear();
  void SelectItemEvent(bool isSelect);
  void OnClick();
  bool BuyItemEvent();
  void RerollItemEvent();
  void RefreshCostText();

  bool IsSelect() const { return _isSelect.Value(); }
  platform::ReactiveProperty<bool>& IsSelectObservable() { return _isSelect; }
  const VorlenItem& Item() const { return _elementItem; }
  // The offered definition; null while the offer is empty.
  const GameAssets::VorlenItemDataAsset* ItemData() const { return _elementItem.ItemData; }
  int Cost() const { return _cost; }
  bool IsSoldOut() const { return _isSoldOut; }
  // The coins cover the price.
  bool IsAffordable() const;
  // Filled, not sold out, affordable, and for a bag with a closed cell to open.
  bool CanBuy() const;
  // The state whose feedback played last.
  ElementState LastState() const { return _lastState; }

  // The part of a name key after its last underscore; empty when the key has none or ends in one.
  static std::string AnalyticsName(const std::string& nameKey);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlayFeedback(ElementState state);
  bool CanBuyBag() const;

  platform::ReactiveProperty<bool> _isSelect{false};
  VorlenItem _elementItem;
  int _cost = 0;
  bool _isSoldOut = false;
  ElementState _lastState = ElementState::Initialize;
  platform::Subscription _selectSubscription;
};

}  // namespace Vorlen::Core

template <>
struct platform::EnumNames<Vorlen::Core::PopupShopElement::ElementState> {
  using E = Vorlen::Core::PopupShopElement::ElementState;
  static constexpr platform::EnumEntry<E> Table[] = {
      {E::Normal, "Normal"}, {E::Selected, "Selected"}, {E::SoldOut, "SoldOut"}, {E::Reroll, "Reroll"}, {E::Initialize, "Initialize"}};
};
