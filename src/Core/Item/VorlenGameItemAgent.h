#pragma once
// The in-run view of an item (backpack and storage items, the shop's offers): the plain view,
// greyed out while items are locked, raising the tooltip event, showing floating numbers, and,
// while the item is selected or dragged, lighting each Chain marker whose chain condition holds
// for the item lying under it. The manage-phase and battle-phase views derive from it.
//
// Live chain highlight, once a frame while it runs (it walks this view's Chain markers times the
// views of the collection and allocates nothing once its scratch lists have grown):
//   1. F = the items of the other views under any Chain marker's centre, each once.
//   2. An And chain ability lights every Chain marker exactly when its list test holds for F;
//      NoExist lights them all exactly when F is empty.
//   3. Any other kind (or no chain ability) goes marker by marker: the first view still in F
//      under the marker's centre decides with the single-item test and leaves F; a failing
//      view lets the next ones try. So an item under two Chain markers lights at most the
//      first of them.
#include <vector>

#include "Core/Backpack/IBackpackItemView.h"
#include "Core/Item/BackpackItemEffectType.h"
#include "Core/Item/EquipItem.h"
#include "Core/Item/VorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "CustomSO/Variable/RuntimeVariableItemFloatingEffect.h"
#include "StateChannels/TypedRuntimeVariables.h"



namespace Vorlen {

class VorlenGameItemAgent : public VorlenItemAgent, public Core::IBackpackItemView {
 public:
  // Scene data; each may be missing, which skips what it serves.
  GameEventVorlenItemAgent* _itemStatusView = nullptr;
  Tesk::Tools::RuntimeVariableBool* _interactableItem = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* collectionVorlenGameItemAgent = nullptr;
  GameAssets::RuntimeVariableItemFloatingEffect* _floatingEffects = nullptr;

  // Opens the tooltip for this view (true) or closes it (false).
  void ShowItemStatusView(bool isShow);
  // The floating number of an item effect, shown over this view.
  void ShowFloatingEffect(int value, BackpackItemEffectType effectType);

  // Stops the live highlight, shows or hides the Chain markers; with `isLightUp` the highlight
  // runs from now on while they are shown, without it every Chain marker is unlit.
  void DisplayChainItemSlot(bool isDisplay, bool isLightUp) override;
  bool IsRefreshingChainSlots() const { return _isPlayRefreshChainSlotEvent; }
  // One step of the live highlight (what each frame does while it runs).
  void RefreshChainSlots();

  // What the backpack components use.
  Core::VorlenItem& ViewItem() override;
  void GetCellMarkers(ItemSlotType slotType, std::vector<Core::ItemCellMarker>& out) override;
  platform::Node& ViewNode() override { return GetNode(); }
  bool IsInPoint(platform::Vec2 point) override { return VorlenItemAgent::IsInPoint(point); }
  // Nothing here; the manage-phase view moves the item and plays the feedback.
  void MoveToStorage() override {}
  void ShowChainedFeedback() override {}

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool InFound(const Core::VorlenItem* item) const;

  bool _isPlayRefreshChainSlotEvent = false;
  std::vector<const Core::VorlenItem*> _tempChainItems;
  std::vector<::EquipItem> _tempChainEquipItems;
  // Copied over a scratch entry that stands for an item off the board: no cells.
  const ::EquipItem _unplacedItem{};
  Core::VorlenItem _noItem;
};

}  // namespace Vorlen
