/*
 * Shows a battle event over a unit by looking its kind up in two separate tables, one for the
 * feedback and one for the floating text. The lookups don't depend on each other, so a kind may
 * have either part without the other.
 */
#include "Core/Battle/Unit/UnitEffectView.h"

#include <string>

namespace Vorlen::Core {

void UnitEffectView::DisplayEffect(UnitBattleEventType type, std::string_view text) { DisplayEffect(type, type, text); }

// The kinds may differ, so one event's feedback can play with a number from another kind's pool.
void UnitEffectView::DisplayEffect(UnitBattleEventType effectType, UnitBattleEventType textType, std::string_view text) {
  PlayFeedback(effectType);
  ShowText(textType, text);
}

void UnitEffectView::ShieldOffEffect() {
  if (platform::FeedbackPlayer* feedback = _shieldOff.Get()) feedback->Play();
}

void UnitEffectView::PlayFeedback(UnitBattleEventType type) const {
  if (const auto* entry = _unitEffects.Find(type))
    if (platform::FeedbackPlayer* feedback = entry->Get()) feedback->Play();
}

void UnitEffectView::ShowText(UnitBattleEventType type, std::string_view text) const {
  if (const auto* entry = _floatingTextPools.Find(type))
    if (FloatingTextPool* pool = entry->Get()) pool->DisplayFloatingText(std::string(text));
}

}  // namespace Vorlen::Core
