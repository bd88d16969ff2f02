#pragma once
// The walk that drawing and raycasting share: a canvas layer's nodes in drawing order (a node
// before its children, earlier siblings before later ones, so later ones cover earlier ones),
// with the state that the canvas groups and masks above each node impose on its graphics.
//
// Inactive nodes are skipped with their subtrees, and so are nested canvases that draw as layers
// of their own (they are walked as their own layer, still under the groups and masks above).
#include <functional>
#include <optional>

#include "platform/ui/ICameraProjection.h"
#include "platform/util/Math.h"

namespace platform {

class Canvas;
class Node;

struct UIWalkState {
  float Alpha = 1;
  bool Interactable = true;
  bool BlocksRaycasts = true;
  // Screen pixels; none means unclipped.
  std::optional<Rect> Clip;
  const ICameraProjection* Camera = nullptr;
  // The node is a mask that hides its own graphic.
  bool HideOwnGraphics = false;
};

class CanvasWalk {
 public:
  using Visitor = std::function<void(Node&, const UIWalkState&)>;
  static void Walk(Canvas& layer, const Visitor& visit);
  // What the groups and masks strictly above the node impose.
  static UIWalkState StateAbove(const Node& node, const ICameraProjection* camera);
};

}  // namespace platform
