#pragma once
// The on-screen item a battle runner drives (the item component on the battle backpack): the
// cooldown fill and the use feedback, beside the floating numbers every item view shows.
#include "Core/Ability/IItemEffectView.h"
#include "Core/Item/ItemEnums.h"

namespace Vorlen::Core {

class IBattleItemView : public IItemEffectView {
 public:
  // Seconds left of the cooldown; the view fills in proportion to the progress.
  virtual void Refresh(float remainTime) = 0;
  virtual void SetFillAmount(float fillAmount) = 0;
  // Played when one of the runner's abilities activated at this moment.
  virtual void ShowUseItemEffect(AbilityBehaviourType behaviourType) = 0;
};

}  // namespace Vorlen::Core
