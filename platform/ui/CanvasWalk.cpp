/*
 * Walks a layer depth first with a state that VisitNode takes by value, so what a node adds
 * reaches its own subtree but not its siblings. Walk seeds the state from the ancestors through
 * StateAbove; VisitNode then folds in each node's groups, calls the visitor and narrows the clip
 * for the children.
 */
#include "platform/ui/CanvasWalk.h"

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIMath.h"

namespace platform {
namespace {

// An inherited alpha of 0.5 and a group alpha of 0.5 give 0.25, or 0.5 when the group ignores its
// parents; the clip stays as it was either way.
void ApplyGroups(const Node& node, UIWalkState& state) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    auto* group = ComponentCast<CanvasGroup>(node.GetComponentAt(i));
    if (group == nullptr || !LayoutUtility::IsUsable(group)) continue;
    CanvasGroup::Effect effect{state.Alpha, state.Interactable, state.BlocksRaycasts};
    group->ApplyTo(effect);
    state.Alpha = effect.Alpha;
    state.Interactable = effect.Interactable;
    state.BlocksRaycasts = effect.BlocksRaycasts;
  }
}

void ApplyClip(const Node& node, UIWalkState& state) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (!LayoutUtility::IsUsable(c)) continue;
    if (auto* mask = ComponentCast<RectMask2D>(c)) state.Clip = ui::Intersect(state.Clip, mask->ScreenClipRect(state.Camera));
    else if (auto* shaped = ComponentCast<Mask>(c)) state.Clip = ui::Intersect(state.Clip, shaped->ScreenClipRect(state.Camera));
  }
}

bool HidesOwnGraphics(const Node& node) {
  auto* mask = node.GetComponent<Mask>();
  return mask != nullptr && LayoutUtility::IsUsable(mask) && !mask->ShowMaskGraphic;
}

void VisitNode(Node& node, UIWalkState state, bool isLayerRoot, const CanvasWalk::Visitor& visit) {
  if (!node.ActiveInHierarchy()) return;
  // The layer's root is itself a layer, so without this exemption the walk would end at its first
  // node.
  if (!isLayerRoot) {
    auto* canvas = node.GetComponent<Canvas>();
    if (canvas != nullptr && LayoutUtility::IsUsable(canvas) && canvas->IsLayer()) return;
  }
  ApplyGroups(node, state);
  UIWalkState self = state;
  self.HideOwnGraphics = HidesOwnGraphics(node);
  visit(node, self);
  // Clipping follows the visit, so a mask cuts its children but not its own graphic.
  ApplyClip(node, state);
  for (size_t i = 0; i < node.ChildCount(); ++i) VisitNode(*node.GetChild(i), state, false, visit);
}

// The node and its ancestors, root first. Recursion rather than a list of ancestors: every layer
// is walked from here on every frame.
void ApplyFromRoot(const Node& node, UIWalkState& state) {
  if (const Node* parent = node.Parent()) ApplyFromRoot(*parent, state);
  ApplyGroups(node, state);
  ApplyClip(node, state);
}

}  // namespace

UIWalkState CanvasWalk::StateAbove(const Node& node, const ICameraProjection* camera) {
  UIWalkState state;
  state.Camera = camera;
  // Starts at the parent because VisitNode folds in the node's own groups; doing it here too would
  // apply their alpha twice.
  if (const Node* parent = node.Parent()) ApplyFromRoot(*parent, state);
  return state;
}

void CanvasWalk::Walk(Canvas& layer, const Visitor& visit) {
  Node& root = layer.GetNode();
  if (!root.ActiveInHierarchy()) return;
  VisitNode(root, StateAbove(root, layer.EventCamera()), true, visit);
}

}  // namespace platform
