#pragma once
// Settings for a whole subtree of canvas elements: its opacity multiplies down the tree, and it
// can make the subtree non-interactable (selectables ignore presses) or transparent to
// raycasts (pointers pass through to whatever lies below). A group that ignores parent groups
// starts afresh from its own values.
#include "platform/core/Component.h"

namespace platform {

class Node;

class CanvasGroup : public Component {
 public:
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  bool IgnoreParentGroups = false;

  struct Effect {
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
  };
  // The combined effect of the enabled groups on the node and above it.
  static Effect Resolve(const Node& node);
  // Folds one group into an effect that holds the groups above it.
  void ApplyTo(Effect& effect) const;
};

}  // namespace platform
