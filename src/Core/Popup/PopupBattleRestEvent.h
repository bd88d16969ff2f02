#pragma once
// The rest popup, opened by the run manager after a won battle on a floor with a rest event:
// a potion on the left, one random item on the right; the player takes one of the two, which
// goes through the acquire request to the manage phase (a heal, a bag's cells, or an item in
// storage).
//
//   opening    on a rest floor: Refresh with the floor's data; on any other floor the popup
//              closes itself at once
//   Refresh    left: the container's first potion. Right: a grade rolled from the floor's
//              rest weights (Bag only while the backpack has a closed cell left); the grade's
//              items in a random order (a copy: the container's lists keep their order for
//              everyone else), the first unlocked on this stage or an earlier one. No list for
//              the grade, no grade (an empty table) or no unlocked item: the right choice hides
//
// One pick counts per opening: the first take wins, any other (a second tap, the other choice
// in the same frame) is refused. Items are offered at rotation 0 with a new identity.
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Popup/PopupRestEventItemElement.h"
#include "Core/Stage/StageFloorData.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class PopupBattleRestEvent : public Tesk::Engine::Meta::PopupBehaviour {
 public:
  // Scene data.
  const GameAssets::VorlenItemContainerAsset* _itemContainerAsset = nullptr;
  Tesk::Tools::GameEventBase<>* _closePopupEvent = nullptr;
  platform::Handle<PopupRestEventItemElement> _leftItemAgent;
  platform::Handle<PopupRestEventItemElement> _rightItemAgent;

  // Fills the two choices for a floor.
  void Refresh(StageFloorData& floorData);
  // Bound in the scene: lets go of both choices.
  void OnDeSelectEvent();

  // The first call of an opening answers true and every later one false: a choice asks before
  // it is taken.
  bool TryTakePick();
  bool IsPicked() const { return _picked; }

 protected:
  void OnEnable() override;

 private:
  const GameAssets::VorlenItemDataAsset* PickRightItem(StageFloorData& floorData) const;

  bool _picked = false;
};

}  // namespace Vorlen::Core
