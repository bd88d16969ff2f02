/*
 * Runs one offer of the shop: it shows an item with its price, holds whether it is selected or
 * sold out, and carries out the purchase. Initialize fills the slot and Clear empties and hides
 * it. Selection lives in the observable _isSelect, which drives the item view here and can be
 * watched by the owner. A purchase passes CanBuy, then pays through the coin event, hands the item
 * over through the acquire event, and marks the offer sold out last.
 */
#include "Core/Popup/PopupShopElement.h"

#include <string>

#include "Core/Backpack/Backpack.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Engine/Meta/Text/TextElementEvent.h"
#include "platform/util/Log.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

void PopupShopElement::Start() {
  // The current value is skipped, so the view is first touched when the selection really changes.
  _selectSubscription = _isSelect.SubscribeWithoutCurrent([this](const bool& isSelect) {
    if (VorlenGameItemAgent* view = vorlenGameItemAgent.Get()) {
      view->ShowItemStatusView(isSelect);
      view->DisplayChainItemSlot(isSelect, false);
    }
  });
}

void PopupShopElement::OnEnable() {
  // The feedback is replayed from _isSoldOut, so an offer bought earlier looks sold out again on
  // reopening. The price is refreshed too, as the balance may have changed while the shop was
  // closed.
  PlayFeedback(_isSoldOut ? ElementState::SoldOut : ElementState::Initialize);
  RefreshCostText();
  if (VorlenGameItemAgent* view = vorlenGameItemAgent.Get()) view->DisplayInActiveColor(true);
}

void PopupShopElement::OnDisable() { _isSelect.SetValue(false); }

void PopupShopElement::OnDestroy() { _selectSubscription.Dispose(); }

void PopupShopElement::Initialize(const GameAssets::VorlenItemDataAsset* itemData) {
  if (itemData == nullptr) {
    Clear();
    return;
  }
  // Clear leaves the node inactive, so it is switched on before the feedback is played on it.
  GetNode().SetActive(true);
  PlayFeedback(ElementState::Initialize);
  _elementItem.SetItemData(itemData);
  _elementItem.SetDegree(0);
  // The view is built from the definition alone: the offer's item record stays the element's,
  // so a view torn down after its offer never reads a record that is gone.
  if (VorlenGameItemAgent* view = vorlenGameItemAgent.Get()) {
    view->Initialize(itemData);
    view->DisplayItemImage(true);
    view->DisplayEquipItemSlot(true);
    view->DisplayEffect(true);
  }
  // Both fields must be set before RefreshCostText, which reads the cost for the text and colour
  // and the sold-out flag through CanBuy.
  _isSoldOut = false;
  _cost = itemData->BuyPrice;
  _changeGradeColorEvent.Invoke(_gameDataAsset != nullptr ? _gameDataAsset->GetGradeColor(itemData->Grade)
                                                          : platform::Color::White());
  RefreshCostText();
}

void PopupShopElement::Clear() {
  _isSelect.SetValue(false);
  _elementItem.SetItemData(nullptr);
  _isSoldOut = false;
  _cost = 0;
  GetNode().SetActive(false);
}

// Selecting needs an unsold item, while deselecting is accepted in any state. An unchanged value
// returns early, so repeated calls from the shop's refresh do not restart the Normal feedback.
void PopupShopElement::SelectItemEvent(bool isSelect) {
  if (isSelect && (ItemData() == nullptr || _isSoldOut)) return;
  if (_isSelect.Value() == isSelect) return;
  _isSelect.SetValue(isSelect);
  PlayFeedback(isSelect ? ElementState::Selected : ElementState::Normal);
}

void PopupShopElement::OnClick() { SelectItemEvent(true); }

bool PopupShopElement::IsAffordable() const { return _coin != nullptr && _coin->Value() >= _cost; }

// A bag needs a closed cell in the player's backpack. A positive _expandSlotCount refuses it even
// when there is one; an unset variable does not block it.
bool PopupShopElement::CanBuyBag() const {
  if (_expandSlotCount != nullptr && _expandSlotCount->Value() > 0) return false;
  const MainGameManager* manager = MainGameManager::Instance();
  const Unit* player = manager != nullptr ? manager->PlayerUnit().get() : nullptr;
  return player != nullptr && player->Backpack != nullptr && player->Backpack->GetInActiveSlotCount() > 0;
}

bool PopupShopElement::CanBuy() const {
  const GameAssets::VorlenItemDataAsset* data = ItemData();
  if (data == nullptr || _isSoldOut || !IsAffordable()) return false;
  return data->Grade != VorlenItemGrade::Bag || CanBuyBag();
}

bool PopupShopElement::BuyItemEvent() {
  const GameAssets::VorlenItemDataAsset* data = ItemData();
  if (!CanBuy() || _addCoinEvent == nullptr || _acquireItemEvent == nullptr) return false;

  // CanBuy has already established that _coin is set, through IsAffordable. With 50 coins and a
  // cost of 30, the balance must read 20 after the event, so the payment has to be applied before
  // RaiseEvent returns.
  const int before = _coin->Value();
  _addCoinEvent->RaiseEvent(-_cost);
  if (_coin->Value() != before - _cost) {
    // Nobody keeps the coins (no manage phase listening): the item is not handed out for free.
    platform::Log::Error("[PopupShopElement] the payment of " + std::to_string(_cost) + " coins was not taken; nothing bought");
    return false;
  }
  try {
    _acquireItemEvent->RaiseEvent(data);
  } catch (...) {
    // The item never arrived, so the coins go back: a purchase happens whole or not at all.
    _addCoinEvent->RaiseEvent(_cost);
    throw;
  }

  // Reached after the acquire event has returned normally; if it throws, the offer stays unsold
  // and can be bought again.
  _isSoldOut = true;
  PlayFeedback(ElementState::SoldOut);
  if (_analyticsBuyItemEvent != nullptr) _analyticsBuyItemEvent->RaiseEvent(AnalyticsName(data->Name));
  return true;
}

void PopupShopElement::RerollItemEvent() {
  _isSelect.SetValue(false);
  PlayFeedback(ElementState::Reroll);
}

void PopupShopElement::RefreshCostText() {
  const platform::Color colour = IsAffordable() ? AffordableColor : UnaffordableColor;
  const std::string text = Tesk::Engine::TextElementEvent::FormatWith(_costTextFormat, std::to_string(_cost));
  for (platform::Text* label : {_costText.Get(), _costButtonText.Get()}) {
    if (label == nullptr) continue;
    label->SetColor(colour);
    label->SetText(text);
  }
  // Stricter than the colour: a bag the player can pay for but has no closed cell for shows the
  // affordable colour, yet the splitter gets false.
  if (Tesk::Tools::BooleanEventSplitter* splitter = _booleanEventSplitter.Get()) splitter->OnValueChanged(CanBuy());
}

std::string PopupShopElement::AnalyticsName(const std::string& nameKey) {
  // The text matched by "_([^_]+)$": what follows the last underscore, when anything does.
  const size_t underscore = nameKey.rfind('_');
  // For example, "item_name_sword" gives "sword", while "sword" and "item_" both give an empty
  // string.
  if (underscore == std::string::npos) return {};
  return nameKey.substr(underscore + 1);
}

void PopupShopElement::PlayFeedback(ElementState state) {
  // The state is recorded even when no feedback is assigned to it.
  _lastState = state;
  if (const platform::Handle<platform::FeedbackPlayer>* feedback = _stateFeedbacks.Find(state))
    if (platform::FeedbackPlayer* player = feedback->Get()) player->Play();
}

}  // namespace Vorlen::Core
