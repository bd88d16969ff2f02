#pragma once
// The feedbacks and floating numbers of a unit's battle events: one feedback sequence and one
// floating-text pool per event kind, each optional, and the feedback played when the shield
// breaks. A kind without an entry, or whose entry was destroyed, shows nothing.
#include <string_view>

#include "Core/Battle/Unit/IUnitEffectView.h"
#include "Core/UI/FloatingText/FloatingTextPool.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class UnitEffectView : public platform::Component, public IUnitEffectView {
 public:
  // Scene data.
  Tesk::Tools::SerializeDictionary<UnitBattleEventType, platform::Handle<platform::FeedbackPlayer>> _unitEffects;
  Tesk::Tools::SerializeDictionary<UnitBattleEventType, platform::Handle<FloatingTextPool>> _floatingTextPools;
  platform::Handle<platform::FeedbackPlayer> _shieldOff;

  void DisplayEffect(UnitBattleEventType type, std::string_view text) override;
  void DisplayEffect(UnitBattleEventType effectType, UnitBattleEventType textType, std::string_view text) override;
  void ShieldOffEffect() override;

 private:
  void PlayFeedback(UnitBattleEventType type) const;
  void ShowText(UnitBattleEventType type, std::string_view text) const;
};

}  // namespace Vorlen::Core
