#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

void CanvasGroup::ApplyTo(Effect& effect) const {
  float alpha = std::clamp(Alpha, 0.f, 1.f);
  if (IgnoreParentGroups) {
    effect = {alpha, Interactable, BlocksRaycasts};
    return;
  }
  effect.Alpha *= alpha;
  effect.Interactable = effect.Interactable && Interactable;
  effect.BlocksRaycasts = effect.BlocksRaycasts && BlocksRaycasts;
}

CanvasGroup::Effect CanvasGroup::Resolve(const Node& node) {
  std::vector<const Node*> chain;
  for (const Node* n = &node; n != nullptr; n = n->Parent()) chain.push_back(n);
  Effect effect;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    std::vector<CanvasGroup*> groups;
    (*it)->GetComponents(groups);
    for (CanvasGroup* g : groups)
      if (LayoutUtility::IsUsable(g)) g->ApplyTo(effect);
  }
  return effect;
}

}  // namespace platform
