#pragma once
// The base of the per-item runners: the battle's runner of one combatant's item
// (BattleItemEvent) and the manage phase's. A runner serves one placed item and owns private deep
// copies of the item's abilities, so whatever state an ability keeps lives for one runner only;
// the definition's own records are templates that are never executed or changed.
//
// Built from the placed item and the distinct items lying under its chain cells, in cell order
// (the backpack's GetTargetSlotToEquipItems). Both are copied: the runner keeps the items'
// definitions, rotations and identities and nothing that points back into the backpack, so a
// later change of the backpack cannot leave it with a dangling item.
#include <functional>
#include <memory>
#include <vector>

#include "Core/Ability/Ability.h"
#include "Core/Ability/IItemEffectView.h"
#include "Core/Battle/ViewHandle.h"
#include "Core/Item/EquipItem.h"

namespace Vorlen::Core {

class GameItemEvent {
 public:
  using ActivatedItemCallback = std::function<void(AbilityBehaviourType)>;

  GameItemEvent(const ::EquipItem& equipItem, const std::vector<::EquipItem*>& chainItems);
  virtual ~GameItemEvent();
  GameItemEvent(const GameItemEvent&) = delete;
  GameItemEvent& operator=(const GameItemEvent&) = delete;

  // The placed item this runner serves.
  const ::EquipItem& Item() const { return _item; }
  // The distinct items under the item's chain cells when the runner was built, in cell order.
  const std::vector<::EquipItem>& ChainItems() const { return _chainItems; }
  // The ability copies: the main abilities in the definition's order, then the chain ability.
  const std::vector<std::unique_ptr<Ability>>& Abilities() const { return _abilities; }

  // Called after one of the runner's abilities activated, with the moment.
  ActivatedItemCallback OnActivatedItemCallback;
  // Keeps the callback there is and calls `callback` after it.
  void CombineActivatedItemCallback(ActivatedItemCallback callback);

  // The item's scene component, where floating numbers show; empty when the item has none.
  const ViewHandle<IItemEffectView>& ItemView() const { return _itemView; }
  void SetItemView(ViewHandle<IItemEffectView> view) { _itemView = std::move(view); }
  // Shows a floating number over the item; nothing without a live item component.
  void ShowItemFloatingEffect(int value, BackpackItemEffectType effectType);

 protected:
  // Executes every ability in order, also after one has activated, and answers whether any did.
  bool ExecuteAbilities(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType behaviourType, UnitType unitType);

  ViewHandle<IItemEffectView> _itemView;

 private:
  ::EquipItem _item;
  std::vector<::EquipItem> _chainItems;
  std::vector<std::unique_ptr<Ability>> _abilities;
};

}  // namespace Vorlen::Core
