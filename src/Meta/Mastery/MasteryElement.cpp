/*
 * Passes a row's data on to its two icon agents and switches its badge and level line. The row
 * itself stores just the level number; node data and buyability are read back from the icons, and
 * the visibility of badge and line from their nodes. Where a template part is empty, its update is
 * skipped and queries about it answer null or false.
 */
#include "Meta/Mastery/MasteryElement.h"

#include <string>

#include "platform/core/Node.h"

namespace Vorlen::Meta {

void MasteryElement::Initialize() {
  if (platform::Node* badge = _levelObject.Get()) badge->SetActive(false);
  EnableLevelLine(false);
  // An icon that holds no node data hides itself in Refresh, so a side of the row that is never
  // filled stays invisible.
  if (MasteryIconAgent* icon = NormalIcon()) icon->Refresh();
  if (MasteryIconAgent* icon = SpecialIcon()) icon->Refresh();
}

void MasteryElement::SetLevel(int level, bool isShowLevelIcon) {
  Level = level;
  if (platform::Text* text = _levelText.Get()) text->SetText(std::to_string(level));
  if (platform::Node* badge = _levelObject.Get()) badge->SetActive(isShowLevelIcon);
}

void MasteryElement::SetMasteryData(const MasteryNode* masteryData, bool isSpecial) {
  if (MasteryIconAgent* icon = isSpecial ? SpecialIcon() : NormalIcon()) icon->Initialize(masteryData);
}

void MasteryElement::EnableLevelLine(bool enable) {
  if (platform::Node* line = _levelLine.Get()) line->SetActive(enable);
}

const MasteryNode* MasteryElement::NormalMasteryData() const {
  MasteryIconAgent* icon = NormalIcon();
  return icon != nullptr ? icon->MasteryData : nullptr;
}

const MasteryNode* MasteryElement::SpecialMasteryData() const {
  MasteryIconAgent* icon = SpecialIcon();
  return icon != nullptr ? icon->MasteryData : nullptr;
}

// Reads the flag left by the icon's last red dot refresh; nothing is recomputed here.
bool MasteryElement::IsUpgradableNormalIcon() const {
  MasteryIconAgent* icon = NormalIcon();
  return icon != nullptr && icon->IsValidUnlock;
}

bool MasteryElement::IsUpgradableSpecialIcon() const {
  MasteryIconAgent* icon = SpecialIcon();
  return icon != nullptr && icon->IsValidUnlock;
}

bool MasteryElement::IsLevelIconShown() const {
  platform::Node* badge = _levelObject.Get();
  return badge != nullptr && badge->ActiveSelf();
}

bool MasteryElement::IsLevelLineShown() const {
  platform::Node* line = _levelLine.Get();
  return line != nullptr && line->ActiveSelf();
}

}  // namespace Vorlen::Meta
