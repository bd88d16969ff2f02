#include "Meta/Mastery/LobbyMasteryTooltip.h"

#include "Engine/Meta/Text/TextElementEvent.h"
#include "Localization/LocalizationManager.h"
#include "StateChannels/Listener.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Node.h"
#include "platform/store/KeyValueStore.h"

namespace Vorlen::Lobby {

namespace {
Tesk::Tools::Listener<MasteryTooltipData> ShowListener(LobbyMasteryTooltip* tooltip) {
  return Tesk::Tools::Listener<MasteryTooltipData>::Of<&LobbyMasteryTooltip::ShowTooltip>(tooltip);
}
}  // namespace

void LobbyMasteryTooltip::Awake() {
  if (platform::Text* cost = _masteryCost.Get()) _defaultCostColor = cost->GetColor();
}

void LobbyMasteryTooltip::OnEnable() {
  _listeningTo = _masteryTooltipData;
  if (_listeningTo != nullptr) _listeningTo->AddListener(ShowListener(this));
}

void LobbyMasteryTooltip::OnDisable() {
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(ShowListener(this));
  _listeningTo = nullptr;
}

bool LobbyMasteryTooltip::IsShown() const {
  platform::Node* view = _tooltipView.Get();
  return view != nullptr && view->ActiveSelf();
}

std::string LobbyMasteryTooltip::Localized(const std::string& key) {
  if (auto* manager = Localization::LocalizationManager::Instance()) return manager->GetText(key);
  return key;
}

std::string LobbyMasteryTooltip::MasteryText(const char* keyFormat, const Meta::MasteryNode& node) {
  const std::string kind(platform::EnumName(node.Type).value_or("None"));
  const std::string format = Localized(Tesk::Engine::TextElementEvent::FormatWith(keyFormat, kind));
  return Tesk::Engine::TextElementEvent::FormatWith(format, std::to_string(node.Value));
}

void LobbyMasteryTooltip::ShowTooltip(const MasteryTooltipData& tooltipData) {
  // The payload may be our own _tooltipData (a hide after a purchase): copy before clearing.
  const MasteryTooltipData shown = tooltipData;
  _tooltipData = {};
  if (platform::Node* view = _tooltipView.Get()) view->SetActive(false);
  platform::RectTransform* target = shown.Target.Get();
  const Meta::MasteryNode* node = shown.MasteryData();
  if (!shown.HasNode() || target == nullptr || node == nullptr) return;

  _tooltipData = shown;
  if (UI::UITargetYPositionAdjuster* adjuster = _positionAdjuster.Get()) adjuster->SetPosition(*target);
  if (platform::Text* name = _masteryNameText.Get()) name->SetText(MasteryText(MasteryNameFormat, *node));
  if (platform::Text* desc = _masteryDescText.Get()) desc->SetText(MasteryText(MasteryDescFormat, *node));

  const bool buyable = shown.IsActiveUnlockButton();
  if (platform::Text* cost = _masteryCost.Get()) {
    cost->SetText(Localized(node->Cost.ResourceIconTextFormat()) + std::to_string(node->Cost.Value));
    const float v = shown.IsValidUnlock() ? 1.f : 0.f;
    cost->SetColor(buyable ? platform::Color{1, v, v, 1} : _defaultCostColor);
  }
  if (platform::Node* button = _buyButton.Get()) button->SetActive(buyable);
  if (buyable) {
    const int owned = _playerDataAsset != nullptr ? _playerDataAsset->GetResourceValue(node->Cost.Type) : 0;
    if (Tesk::Tools::BooleanEventSplitter* splitter = _buttonSplitter.Get())
      splitter->OnValueChanged(owned >= node->Cost.Value);
  }
  if (platform::Node* view = _tooltipView.Get()) view->SetActive(true);
}

void LobbyMasteryTooltip::OnUnlockEvent() {
  // Copied: the purchase below hides the tooltip, which clears _tooltipData.
  const MasteryTooltipData data = _tooltipData;
  const Meta::MasteryNode* node = data.MasteryData();
  if (node == nullptr || _playerDataAsset == nullptr) return;
  // The tooltip may have been open while the tree changed under it (a purchase elsewhere, the
  // node's object gone): pay only for a node that is still next in its chain and not bought.
  if (!data.IsActiveUnlockButton()) return;
  if (_playerDataAsset->GetResourceValue(node->Cost.Type) < node->Cost.Value) return;
  // The node is stored before the cost is taken: each write commits at once, and a game killed
  // between the two must not leave the player charged for a node they don't hold.
  node->Unlock();
  if (!_playerDataAsset->UseResource(node->Cost)) {
    platform::KeyValueStore::Current().DeleteKey(node->SaveKey());
    return;
  }
  data.UnlockEvent();
  if (_masteryUnlockEvent != nullptr) _masteryUnlockEvent->RaiseEvent();
  ShowTooltip(MasteryTooltipData{});
}

}  // namespace Vorlen::Lobby
