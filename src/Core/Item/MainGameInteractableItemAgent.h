#pragma once
// The item selection of one screen: the front-most item view under a touch becomes the selected
// item. Its kinds differ only in when a press and a release count.
//
// Press at a point (the touch source's press callback, before the UI hears the press):
//   1. the selected item's Chain markers hide and its live highlight stops
//   2. a press that does not count stops here, the selection stays
//   3. the selected item's tooltip closes; the selection becomes the item under the point
// Item under a point: none when the top-most canvas element there is not on an item layer
// (a button or a popup lies over the items); else, with the screen's views sorted front-most
// first (highest sibling index), the first whose IsInPoint holds.
// Release, when it counts: the selected item's tooltip opens; an item lying in the player's
// backpack is drawn in front of its siblings; its Chain markers show with the live highlight.
//
//   kind                     press counts when                  release counts when
//   this one                 items unlocked, no popup open      items unlocked
//   ManageInteractable...    items unlocked, no popup open      items unlocked, no drag
//   BattleEnemyInteract...   always                             always
#include <functional>
#include <vector>

#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "CustomSO/Variable/RuntimeVariableVorlenItemAgent.h"
#include "Event/TouchPressEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEventData.h"
#include "platform/util/Math.h"

namespace Vorlen {
class VorlenGameItemAgent;
}

namespace Vorlen::Core {

class Backpack;

class MainGameInteractableItemAgent : public platform::Component {
 public:
  // Scene data.
  // The layers item views lie on, one bit per layer (bit n for layer n).
  int _itemLayer = 0;
  Tesk::Tools::RuntimeVariableBool* _interactableItem = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isPopupOpen = nullptr;
  GameAssets::RuntimeVariableVorlenItemAgent* _selectItem = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* collectionVorlenGameItemAgent = nullptr;
  platform::Handle<Event::TouchPressEvent> _touchPressEvent;
  // The player's backpack; unset, the run manager's player unit answers (none without one).
  std::function<const Backpack*()> PlayerBackpack;

  virtual bool CheckPressCondition();
  virtual bool CheckPressUpCondition();
  virtual void OnPointerPressEvent(platform::Vec2 position);
  virtual void OnPointerPressUpEvent(platform::Vec2 position);

  // The front-most item view under the screen point, or null.
  VorlenGameItemAgent* GetSelectItem(platform::Vec2 point);

 protected:
  void OnEnable() override;
  void OnDisable() override;

  bool ItemsUnlocked() const { return _interactableItem == nullptr || _interactableItem->Value(); }
  bool PopupOpen() const { return _isPopupOpen != nullptr && _isPopupOpen->Value(); }
  VorlenGameItemAgent* SelectedItem() const;

 private:
  const Backpack* FindPlayerBackpack() const;

  // The touch source the callbacks were registered with.
  platform::Handle<Event::TouchPressEvent> _registeredTo;
  std::vector<platform::RaycastResult> _tempHits;
};

}  // namespace Vorlen::Core
