/*
 * Works out whether a mastery node is buyable, bought or locked and drives its images, red dot and
 * charge line from that. Initialize stores the node data and runs Refresh, which recomputes
 * IsValidUnlock before it picks a view. While the agent is enabled, a resource change reruns
 * RefreshRedDot alone, so the flag can move while the view stays as it was. The neighbour links
 * decide both buyability and the line, so they must be set before the refresh that should reflect
 * them.
 */
#include "Meta/Mastery/MasteryIconAgent.h"

#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"
#include "StateChannels/Listener.h"
#include "platform/core/Node.h"

namespace Vorlen::Meta {

namespace {
// Adding and removing both build their listener here, so the two calls name the same method and
// agent.
Tesk::Tools::Listener<> RedDotListener(MasteryIconAgent* agent) {
  return Tesk::Tools::Listener<>::Of<&MasteryIconAgent::RefreshRedDot>(agent);
}

// The view's numbers for each state.
constexpr int BuyableView = 1;
constexpr int BoughtView = 0;
constexpr int LockedView = -1;
}  // namespace

void MasteryIconAgent::Awake() {
  if (!_redDotActivator) _redDotActivator = GetNode().GetComponentInChildren<Tesk::Engine::Meta::RedDotActivator>(platform::IncludeInactive::Yes);
}

void MasteryIconAgent::OnEnable() {
  _listeningTo = _playerDataAsset;
  if (_listeningTo != nullptr) _listeningTo->ChangeResourceValueCallback.Add(RedDotListener(this));
}

void MasteryIconAgent::OnDisable() {
  if (_listeningTo != nullptr) _listeningTo->ChangeResourceValueCallback.Remove(RedDotListener(this));
  _listeningTo = nullptr;
}

platform::RectTransform* MasteryIconAgent::LayoutRect() const {
  if (platform::RectTransform* rect = _layoutRect.Get()) return rect;
  return &platform::RectTransform::Of(GetNode());
}

void MasteryIconAgent::Initialize(const MasteryNode* masteryData) {
  MasteryData = masteryData;
  // Cleared during the first Refresh so that a line already charged appears at once; later
  // refreshes replay the charge tween.
  Initialized = false;
  if (masteryData != nullptr) SetIconType(masteryData->Type);
  Refresh();
  Initialized = true;
}

void MasteryIconAgent::SetIconType(MasteryType type) {
  const platform::Sprite* const* sprite = _masteryIcons.Find(type);
  if (sprite == nullptr) return;
  if (platform::Image* icon = _iconImage.Get()) icon->SetSprite(*sprite);
  if (platform::Image* lockIcon = _lockIconImage.Get()) lockIcon->SetSprite(*sprite);
}

bool MasteryIconAgent::IsValidUnlockLevel() const {
  return MasteryData != nullptr && PlayerLevel() >= MasteryData->Level;
}

bool MasteryIconAgent::IsPrevUnlocked() const {
  // An empty link counts as unlocked, so the first node of a chain is held back by level and cost
  // alone.
  MasteryIconAgent* prev = PrevNeighbor.Get();
  return prev == nullptr || prev->IsBought();
}

void MasteryIconAgent::Refresh() {
  if (MasteryData == nullptr) {
    GetNode().SetActive(false);
    return;
  }
  // Has to run before the view is chosen: it sets IsValidUnlock, which the test below reads.
  RefreshRedDot();
  RefreshLine(true);
  int view = LockedView;
  if (IsValidUnlock) {
    _state = MasteryIconState::Unlocked;
    view = BuyableView;
  } else if (IsBought()) {
    _state = MasteryIconState::Get;
    view = BoughtView;
  } else {
    _state = MasteryIconState::Lock;
  }
  if (Tesk::Engine::LevelStateView* look = _levelStateView.Get()) look->SetState(view, false);
  GetNode().SetActive(true);
}

void MasteryIconAgent::RefreshRedDot() {
  if (MasteryData == nullptr) return;
  const int owned = _playerDataAsset != nullptr ? _playerDataAsset->GetResourceValue(MasteryData->Cost.Type) : 0;
  // At player level 5, a level 5 node costing 50 is buyable with 50 owned but not with 49. Without
  // player data, both level and owned amount count as 0.
  IsValidUnlock = IsValidUnlockLevel() && !IsBought() && owned >= MasteryData->Cost.Value && IsPrevUnlocked();
  if (Tesk::Engine::Meta::RedDotActivator* dot = _redDotActivator.Get()) dot->OnActivate(IsValidUnlock);
}

void MasteryIconAgent::InitLine(float height) {
  platform::RectTransform* line = _lineTransform.Get();
  if (line == nullptr) return;
  if (!NextNeighbor) {
    line->GetNode().SetActive(false);
    return;
  }
  line->SetSizeDelta({line->SizeDelta().x, height});
  line->GetNode().SetActive(true);
}

void MasteryIconAgent::RefreshLine(bool isAnimation) {
  MasteryIconAgent* next = NextNeighbor.Get();
  if (next == nullptr) return;
  // The successor need not be bought: if it asks for level 5, the line stays uncharged at player
  // level 4 and charges at 5.
  const bool charged = IsBought() && next->MasteryData != nullptr && PlayerLevel() >= next->MasteryData->Level;
  platform::TweenAnimation* charge = _lineChargeAnimation.Get();
  if (charge == nullptr) return;
  charge->GetNode().SetActive(charged);
  if (!charged) return;
  if (isAnimation && Initialized) {
    charge->Restart();
  } else {
    // Shown fully charged at once: the charge tween grows the part's scale up to 1.
    charge->Kill();
    charge->GetNode().SetLocalScale({1, 1});
  }
}

void MasteryIconAgent::UnlockEvent() {
  if (MasteryData == nullptr) return;
  MasteryData->Unlock();
  Refresh();
  // Buying this node can satisfy the successor's predecessor rule, so its flag and view are
  // recomputed too.
  if (MasteryIconAgent* next = NextNeighbor.Get()) next->Refresh();
}

void MasteryIconAgent::ShowMasteryTooltip() {
  if (_showMasteryTooltipEvent == nullptr) return;
  _showMasteryTooltipEvent->RaiseEvent(Lobby::MasteryTooltipData(*this));
}

}  // namespace Vorlen::Meta
