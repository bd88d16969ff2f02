/*
 * Answers the tooltip's questions from the pressed icon agent at the moment of asking, so a
 * payload that is kept follows later changes; once the agent is gone, queries answer null or false
 * and UnlockEvent does nothing.
 */
#include "Meta/Mastery/MasteryTooltipData.h"

namespace Vorlen::Lobby {

const Meta::MasteryNode* MasteryTooltipData::MasteryData() const {
  Meta::MasteryIconAgent* agent = IconAgent.Get();
  return agent != nullptr ? agent->MasteryData : nullptr;
}

bool MasteryTooltipData::IsValidUnlock() const {
  Meta::MasteryIconAgent* agent = IconAgent.Get();
  return agent != nullptr && agent->IsValidUnlock;
}

bool MasteryTooltipData::IsActiveUnlockButton() const {
  Meta::MasteryIconAgent* agent = IconAgent.Get();
  if (agent == nullptr || agent->MasteryData == nullptr) return false;
  return agent->IsPrevUnlocked() && !agent->IsBought() && agent->IsValidUnlockLevel();
}

void MasteryTooltipData::UnlockEvent() const {
  if (Meta::MasteryIconAgent* agent = IconAgent.Get()) agent->UnlockEvent();
}

}  // namespace Vorlen::Lobby
