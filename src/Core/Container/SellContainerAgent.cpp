/*
 * Keeps the dragged item in a reactive property whose subscriber writes the price label, and turns
 * an accepted drop into a coin event and the end of the view. Drag steps set the property; a drop
 * or disabling the zone clears it, so the next drag sets it again even for the same item.
 */
#include "Core/Container/SellContainerAgent.h"

#include <string>

#include "Core/Item/ManageGameItemAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

void SellContainerAgent::Start() {
  _priceSubscription = _dragItemAgent.Subscribe([this](const platform::Handle<VorlenGameItemAgent>& item) { ShowPrice(item); });
}

void SellContainerAgent::OnDisable() { _dragItemAgent.SetValue({}); }

void SellContainerAgent::OnDestroy() { _priceSubscription.Dispose(); }

void SellContainerAgent::ShowPrice(const platform::Handle<VorlenGameItemAgent>& item) {
  const VorlenGameItemAgent* view = item.Get();
  Localization::VrLocalizationCanvas* label = _sellText.Get();
  // The empty handle set by a drop or by disabling leaves the label's last text standing.
  if (view == nullptr || label == nullptr) return;
  label->Refresh();
  platform::Text* text = label->Text();
  if (text == nullptr) return;
  const GameAssets::VorlenItemDataAsset* data = view->ItemData();
  std::string shown = text->GetText();
  const std::string price = std::to_string(data != nullptr ? data->SellPrice : 0);
  // The search goes on behind the inserted price, so each placeholder is replaced once: with a
  // price of 25, "{0} / {0}" becomes "25 / 25".
  for (size_t at = shown.find("{0}"); at != std::string::npos; at = shown.find("{0}", at + price.size())) shown.replace(at, 3, price);
  text->SetText(std::move(shown));
}

void SellContainerAgent::SetLevel(int level) {
  if (Tesk::Engine::LevelStateView* levels = _levelStateView.Get()) levels->SetState(level);
}

bool SellContainerAgent::OnItemDrag(VorlenGameItemAgent& gameItemAgent) {
  const bool over = IsOver(gameItemAgent);
  SetLevel(over && SellAble() ? 1 : 0);
  // Set only when the item changes, so the label is not written again on each drag step.
  if (AsManageItem(gameItemAgent) != nullptr && _dragItemAgent.Value().Get() != &gameItemAgent)
    _dragItemAgent.SetValue(platform::Handle<VorlenGameItemAgent>(&gameItemAgent));
  return over;
}

bool SellContainerAgent::OnItemDrop(VorlenGameItemAgent& gameItemAgent) {
  SetLevel(0);
  _dragItemAgent.SetValue({});
  // All refusals come before the coin event, so a refused drop pays nothing and leaves the view
  // untouched.
  if (!GetNode().ActiveInHierarchy() || !SellAble() || !IsOver(gameItemAgent)) return false;
  const GameAssets::VorlenItemDataAsset* data = gameItemAgent.ItemData();
  if (_addCoinEvent != nullptr) _addCoinEvent->RaiseEvent(data != nullptr ? data->SellPrice : 0);
  platform::Node& sold = gameItemAgent.GetNode();
  // Hidden now: a destroyed node still draws and takes touches until the frame's end.
  sold.SetActive(false);
  platform::Destroy(&sold);
  if (AudioController* sound = _sfxSell.Get()) sound->PlayAudioClip();
  return true;
}

}  // namespace Vorlen::Core
