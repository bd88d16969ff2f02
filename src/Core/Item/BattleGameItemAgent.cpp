/*
 * Shows an item's cooldown as a partly filled copy of its picture and keeps the view listed in its
 * side's collection until it is destroyed. Refresh does nothing unless the view is initialised, so
 * Initialize has to come first. The _inCollection flag pairs each Add with one Remove.
 */
#include "Core/Item/BattleGameItemAgent.h"

#include "Core/Item/VorlenItemDataAsset.h"

namespace Vorlen::Core {

void BattleGameItemAgent::Initialize(VorlenItem& item) {
  // The base build runs first because the fill below copies the sprite that _itemImage holds by
  // then.
  VorlenGameItemAgent::Initialize(item);
  if (_fillImage != nullptr) {
    _fillImage->SetSprite(_itemImage != nullptr ? _itemImage->GetSprite() : nullptr);
    _fillImage->Type = platform::ImageType::Filled;
    switch (item.Degree()) {
      case 90:
        _fillImage->Method = platform::FillMethod::Horizontal;
        _fillImage->FillOrigin = 0;
        break;
      case 180:
        _fillImage->Method = platform::FillMethod::Vertical;
        _fillImage->FillOrigin = 1;
        break;
      case 270:
        _fillImage->Method = platform::FillMethod::Horizontal;
        _fillImage->FillOrigin = 1;
        break;
      default:
        _fillImage->Method = platform::FillMethod::Vertical;
        _fillImage->FillOrigin = 0;
        break;
    }
  }
  // A view initialised again stays in the list once.
  if (collectionVorlenGameItemAgent != nullptr && !_inCollection) {
    collectionVorlenGameItemAgent->Add(platform::Handle<VorlenGameItemAgent>(this));
    _inCollection = true;
  }
}

void BattleGameItemAgent::Refresh(float remainTime) {
  if (!Initialized()) return;
  const GameAssets::VorlenItemDataAsset* data = ItemData();
  const float cooldown = data != nullptr ? data->Cooldown : 0.f;
  // With a cooldown of 4 and 1 left the fill is 0.75; the test also keeps a zero cooldown from
  // dividing.
  SetFillAmount(cooldown > 0 ? 1 - remainTime / cooldown : 0.f);
}

void BattleGameItemAgent::SetFillAmount(float fillAmount) {
  if (_fillImage != nullptr) _fillImage->FillAmount = fillAmount;
}

void BattleGameItemAgent::ShowUseItemEffect(AbilityBehaviourType) {
  if (_useFeedback != nullptr) _useFeedback->Play();
}

void BattleGameItemAgent::DisplayItemSlot(bool isDisplay, ItemSlotType slotType) {
  GetNode().SetAsLastSibling();
  VorlenGameItemAgent::DisplayItemSlot(isDisplay, slotType);
}

void BattleGameItemAgent::OnDestroy() {
  // Cleared before the rest of the teardown, so a Refresh arriving from here on returns early.
  MarkNotInitialized();
  if (collectionVorlenGameItemAgent != nullptr && _inCollection)
    collectionVorlenGameItemAgent->Remove(platform::Handle<VorlenGameItemAgent>(this));
  _inCollection = false;
  VorlenGameItemAgent::OnDestroy();
}

}  // namespace Vorlen::Core
