#include "Tutorial/LobbyMasteryOpenEvent.h"

#include <memory>

#include "StateChannels/Listener.h"
#include "platform/core/Waits.h"

namespace Vorlen::Lobby {
namespace {

using Meta::MasteryElement;
using Meta::MasteryIconAgent;
using Meta::MasteryNode;

bool Affordable(const MasteryNode& node, const Core::PlayerDataAsset& player) {
  return player.Level() >= node.Level && player.GetResourceValue(node.Cost.Type) >= node.Cost.Value;
}

// The node the finger leads to in a row: the normal one when it can be bought now, else the
// special one when it can; none otherwise.
MasteryIconAgent* NodeToBuy(const MasteryElement& row) {
  if (row.IsUpgradableNormalIcon()) return row.NormalIcon();
  if (row.IsUpgradableSpecialIcon()) return row.SpecialIcon();
  return nullptr;
}

}  // namespace

// The tutorial's listener on the tooltip channel, removed when the steps' frame goes however
// they end. The channel is an asset and outlives the lobby; the listener is only named here,
// never called, once the tutorial is gone.
class LobbyMasteryOpenEvent::TooltipListening {
 public:
  TooltipListening(RuntimeVariableMasteryTooltipData* channel, LobbyMasteryOpenEvent* tutorial)
      : _channel(channel), _tutorial(tutorial) {
    if (_channel != nullptr) _channel->AddListener(Self());
  }
  TooltipListening(const TooltipListening&) = delete;
  TooltipListening& operator=(const TooltipListening&) = delete;
  ~TooltipListening() {
    if (_channel != nullptr) _channel->RemoveListener(Self());
  }

 private:
  Tesk::Tools::Listener<MasteryTooltipData> Self() const {
    return Tesk::Tools::Listener<MasteryTooltipData>::Of<&LobbyMasteryOpenEvent::SelectMasteryItem>(_tutorial);
  }

  RuntimeVariableMasteryTooltipData* _channel;
  LobbyMasteryOpenEvent* _tutorial;
};

void LobbyMasteryOpenEvent::FingerEvent::OnFingerEvent(const platform::Handle<platform::Node>& target) {
  if (_tutorialCutoutEvent != nullptr) _tutorialCutoutEvent->RaiseEvent(target);
  if (platform::PositionConstraint* constraint = _fingerConstraint.Get()) {
    constraint->SetSource(0, {target, 1});
    constraint->Apply();
    constraint->GetNode().SetActive(true);
  }
}

void LobbyMasteryOpenEvent::FingerEvent::Release() {
  if (_tutorialCutoutEvent != nullptr) _tutorialCutoutEvent->RaiseEvent(platform::Handle<platform::Node>());
  if (platform::PositionConstraint* constraint = _fingerConstraint.Get()) constraint->GetNode().SetActive(false);
}

bool LobbyMasteryOpenEvent::FingerEvent::IsShown() const {
  const platform::PositionConstraint* constraint = _fingerConstraint.Get();
  return constraint != nullptr && constraint->GetNode().ActiveSelf();
}

bool LobbyMasteryOpenEvent::IsAnyMasteryBuyable() const {
  const Meta::LobbyMasteryPanel* panel = _masteryPanel.Get();
  if (panel == nullptr || panel->_vorlenData == nullptr || panel->_playerData == nullptr) return false;
  const Core::PlayerDataAsset& player = *panel->_playerData;
  // Each chain offers only its first node not bought: normal nodes in level and list order,
  // special nodes in level order.
  bool normalOpen = true;
  bool specialOpen = true;
  for (int level = 1; level <= player.MaxLevel(); ++level) {
    const auto* entry = panel->_vorlenData->Masteries.Find(level);
    if (entry == nullptr) continue;
    for (const MasteryNode& node : entry->Normal) {
      if (!normalOpen) break;
      if (node.IsUnlocked()) continue;
      normalOpen = false;
      if (Affordable(node, player)) return true;
    }
    if (specialOpen && entry->Special && !entry->Special->IsUnlocked()) {
      specialOpen = false;
      if (Affordable(*entry->Special, player)) return true;
    }
  }
  return false;
}

bool LobbyMasteryOpenEvent::StartCondition() const { return IsAnyMasteryBuyable(); }

void LobbyMasteryOpenEvent::SelectMasteryItem(const MasteryTooltipData& tooltipData) {
  _selectMasteryTooltipData = tooltipData;
}

platform::Task<> LobbyMasteryOpenEvent::Process() {
  if (_masteryReddot == nullptr || !_masteryReddot->Value()) co_return;
  co_await UnlockMasteryItem();
}

platform::Task<> LobbyMasteryOpenEvent::UnlockMasteryItem() {
  const platform::CancellationToken token = Token();
  TooltipListening listening(_masteryTooltip, this);
  const platform::Handle<Meta::LobbyMasteryPanel> panel = _masteryPanel;

  _firstFingerEvent.OnFingerEvent(_masteryButton);
  // The panel builds its tree when first shown and works out which nodes can be bought a frame
  // later, then scrolls to the first of them: the row is taken once that scroll is done.
  auto panelSettled = [&panel] {
    const Meta::LobbyMasteryPanel* p = panel.Get();
    return p == nullptr || (p->GetNode().ActiveSelf() && p->IsInitialized() && !p->IsScrolling);
  };
  co_await platform::WaitUntil(panelSettled, token);
  _firstFingerEvent.Release();

  Meta::LobbyMasteryPanel* shown = panel.Get();
  MasteryElement* row = shown != nullptr ? shown->GetUpgradableElement() : nullptr;
  MasteryIconAgent* icon = row != nullptr ? NodeToBuy(*row) : nullptr;
  if (icon == nullptr || icon->MasteryData == nullptr || icon->IsBought()) co_return;
  // The node's data lives in the game data; the icon may go while the player looks.
  const MasteryNode* target = icon->MasteryData;
  const platform::Handle<MasteryIconAgent> targetIcon = icon;

  shown->ScrollEvent(1, row);
  auto scrolled = [&panel] {
    const Meta::LobbyMasteryPanel* p = panel.Get();
    return p == nullptr || !p->IsScrolling;
  };
  co_await platform::WaitUntil(scrolled, token);
  co_await platform::DelayFrame(SettleFrames, token);

  MasteryIconAgent* pointed = targetIcon.Get();
  platform::RectTransform* outline = pointed != nullptr ? pointed->OutlineLayoutRect.Get() : nullptr;
  if (outline == nullptr && pointed != nullptr) outline = pointed->LayoutRect();
  if (outline == nullptr) co_return;
  _selectMasteryTooltipData = {};
  _secondFingerEvent.OnFingerEvent(platform::Handle<platform::Node>(&outline->GetNode()));
  auto tooltipOpened = [this] { return _selectMasteryTooltipData.HasNode(); };
  co_await platform::WaitUntil(tooltipOpened, token);

  _secondFingerEvent.Release();
  _thirdFingerEvent.OnFingerEvent(_tootipButton);
  auto bought = [target] { return target->IsUnlocked(); };
  co_await platform::WaitUntil(bought, token);

  _thirdFingerEvent.Release();
  EndTutorial();
}

}  // namespace Vorlen::Lobby
