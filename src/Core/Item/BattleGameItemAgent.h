#pragma once
// The item on the player's battle backpack (and the pets'): the in-run view plus the cooldown
// fill drawn over the picture and the feedback played when the item fires. Its runner drives it
// through IBattleItemView and holds it by a ViewHandle, so a view destroyed with its screen is
// never touched again.
//
// The fill grows from the item's "bottom" as the player sees it after the turn:
//   rotation 0 (and any other value)  vertical from the bottom
//   90                                horizontal from the left
//   180                               vertical from the top
//   270                               horizontal from the right
#include "Core/Battle/IBattleItemView.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/ui/Image.h"

namespace Vorlen::Core {

class BattleGameItemAgent : public VorlenGameItemAgent, public IBattleItemView {
 public:
  // Scene data.
  platform::Image* _fillImage = nullptr;
  platform::FeedbackPlayer* _useFeedback = nullptr;

  // The in-run view's build, the fill set up from the picture and the rotation, then the view
  // joins its side's collection.
  void Initialize(VorlenItem& item) override;

  // Fill = 1 - remainTime / the definition's cooldown; 0 for an item without a cooldown.
  void Refresh(float remainTime) override;
  void SetFillAmount(float fillAmount) override;
  void ShowUseItemEffect(AbilityBehaviourType behaviourType) override;
  void ShowFloatingEffect(int value, BackpackItemEffectType effectType) override {
    VorlenGameItemAgent::ShowFloatingEffect(value, effectType);
  }
  // Drawn above its siblings, then the base display.
  void DisplayItemSlot(bool isDisplay, ItemSlotType slotType) override;

 protected:
  // Battle items keep their colour whatever the lock.
  void OnEnable() override {}
  void OnDestroy() override;

 private:
  bool _inCollection = false;
};

}  // namespace Vorlen::Core
