#include "platform/ui/CanvasGroup.h"

#include <algorithm>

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

namespace {

// Root first, so a group that ignores its parents resets what the groups above it gave. Recursion
// rather than a list of ancestors: selectables resolve this every frame.
void ApplyFromRoot(const Node& node, CanvasGroup::Effect& effect) {
  if (const Node* parent = node.Parent()) ApplyFromRoot(*parent, effect);
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* group = ComponentCast<const CanvasGroup>(node.GetComponentAt(i));
    if (group != nullptr && LayoutUtility::IsUsable(group)) group->ApplyTo(effect);
  }
}

}  // namespace

CanvasGroup::Effect CanvasGroup::Resolve(const Node& node) {
  Effect effect;
  ApplyFromRoot(node, effect);
  return effect;
}

}  // namespace platform
