/*
 * Computes a canvas element's rectangle from its parent's and writes the resulting pivot position
 * to its node. Sizes are never cached: GetRect climbs the parents each time, while positions are
 * stored on the node and must be pushed down again when a rectangle above changes. The setters go
 * through Change, which adopts direct node moves with Sync, edits the fields, calls Place and, if
 * the rectangle differs, lets RectChanged carry it to children, listeners and layout. Sync has to
 * come before Place, or a move made straight on the node is overwritten.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/UIMath.h"

namespace platform {

RectTransform& RectTransform::Of(Node& node) {
  if (auto* rect = node.GetComponent<RectTransform>()) return *rect;
  auto& rect = node.AddComponent<RectTransform>();
  rect.PlaceChainIfNew();
  return rect;
}

RectTransform* RectTransform::ParentRect() const {
  Node* parent = GetNode().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
  RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->GetRect() : Rect{};
}

// Works in the parent's local space, whose origin is the parent's pivot. With a parent 200 wide,
// anchors 0 and 1 and a sizeDelta of -20, the width is 200 - 20 = 180, and a pivot of 0.5 puts the
// left edge at -90.
Rect RectTransform::RectIn(const Rect& parentRect) const {
  Vec2 spanMin = parentRect.min() + Vec2::Scale(parentRect.size(), _anchorMin);
  Vec2 spanMax = parentRect.min() + Vec2::Scale(parentRect.size(), _anchorMax);
  Vec2 size = spanMax - spanMin + _sizeDelta;
  return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// The point anchoredPosition is measured from. For a parent spanning x -100 to 100, anchors 0 and
// 1 and a pivot of 0.25, it is -100 + 200 x 0.25 = -50. It moves with the parent's size and pivot,
// so children need placing again after either changes.
Vec2 RectTransform::ReferenceIn(const Rect& parentRect) const {
  Vec2 spanMin = parentRect.min() + Vec2::Scale(parentRect.size(), _anchorMin);
  Vec2 spanMax = parentRect.min() + Vec2::Scale(parentRect.size(), _anchorMax);
  return spanMin + Vec2::Scale(spanMax - spanMin, _pivot);
}

Rect RectTransform::GetRect() const { return RectIn(ParentRectValue()); }

void RectTransform::Sync() const {
  // Before the first placement there is no earlier position to compare with, so whatever the node
  // holds is not adopted.
  if (!_placed) return;
  Vec2 local = GetNode().LocalPosition();
  if (local == _placedLocal) return;
  // Only the difference is added: placed at x 10 and since moved to 15, the anchored position
  // grows by 5.
  _anchoredPosition += local - _placedLocal;
  _placedLocal = local;
}

void RectTransform::Place() const {
  bool first = !_placed;
  // Remembering exactly what is written to the node is what lets Sync tell a later outside move
  // from our own.
  _placedLocal = ReferenceIn(ParentRectValue()) + _anchoredPosition;
  GetNode().SetLocalPosition(_placedLocal);
  _placed = true;
  // Children placed before this node had a rectangle were placed against a zero-size parent.
  if (first) PlaceChildren();
}

// Recurses through children that were placed before; one never placed is left for its own first
// placement. Nobody is notified here.
void RectTransform::PlaceChildren() const {
  Node& node = GetNode();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    auto* child = node.GetChild(i)->GetComponent<RectTransform>();
    if (child == nullptr || !child->_placed) continue;
    child->Sync();
    child->Place();
    child->PlaceChildren();
  }
}

void RectTransform::PlaceChainIfNew() const {
  // Top-down, so each element is placed against a parent that already is.
  std::vector<const RectTransform*> chain;
  // The walk goes on past elements already placed, since an unplaced one may still sit above them,
  // and ends at the first parent without a rectangle.
  for (const RectTransform* r = this; r != nullptr; r = r->ParentRect())
    if (!r->_placed) chain.push_back(r);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Place();
}

// The edit runs after Sync, so it may use _anchoredPosition directly. A pure move leaves the
// rectangle equal, because it is relative to the pivot, and then children and listeners are not
// touched; their local positions still hold.
template <class F>
void RectTransform::Change(F&& change) {
  Sync();
  Rect before = GetRect();
  change();
  Place();
  GetNode().MarkTransformChanged();  // its shape, too, is part of where the node sits
  Rect after = GetRect();
  if (!(after == before)) RectChanged(before);
}

// Runs after this element has its new geometry; the argument is its old rectangle. Descendants
// whose own rectangle changed are handled first, so their listeners hear before this node's.
void RectTransform::RectChanged(const Rect& before) {
  Node& node = GetNode();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    auto* child = node.GetChild(i)->GetComponent<RectTransform>();
    if (child == nullptr) continue;
    // The child's own fields have not changed, so its old rectangle can be worked out again from
    // the parent's old one. A child with equal anchors gets the same size and is only moved.
    Rect childBefore = child->RectIn(before);
    child->Sync();
    child->Place();
    Rect childAfter = child->GetRect();
    if (!(childAfter == childBefore)) child->RectChanged(childBefore);
  }
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (c->IsDestroyed()) continue;
    if (auto* listener = ComponentCast<IRectChangeListener>(c)) listener->OnRectTransformDimensionsChange();
  }
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

Vec2 RectTransform::AnchoredPosition() const {
  Sync();
  return _anchoredPosition;
}

void RectTransform::SetAnchorMin(Vec2 anchor) {
  Change([&] { _anchorMin = anchor; });
}
void RectTransform::SetAnchorMax(Vec2 anchor) {
  Change([&] { _anchorMax = anchor; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  // Setting both in one change places the element and notifies once, without passing through a
  // half-updated size.
  Change([&] {
    _anchorMin = min;
    _anchorMax = max;
  });
}
void RectTransform::SetPivot(Vec2 pivot) {
  Change([&] { _pivot = pivot; });
}
void RectTransform::SetAnchoredPosition(Vec2 position) {
  Change([&] { _anchoredPosition = position; });
}
void RectTransform::SetSizeDelta(Vec2 size) {
  Change([&] { _sizeDelta = size; });
}

Vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vec2::Scale(_sizeDelta, _pivot); }
Vec2 RectTransform::OffsetMax() const {
  return AnchoredPosition() + Vec2::Scale(_sizeDelta, Vec2{1, 1} - _pivot);
}

// Moves the lower-left corner and keeps the upper-right one. With sizeDelta 100, pivot 0.5 and
// position 0, going from -50 to -30 is a shift of 20: sizeDelta becomes 80, the position 10, and
// the other offset stays 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vec2 offset) {
  Change([&] {
    Vec2 shift = offset - (_anchoredPosition - Vec2::Scale(_sizeDelta, _pivot));
    _sizeDelta -= shift;
    _anchoredPosition += Vec2::Scale(shift, Vec2{1, 1} - _pivot);
  });
}

// The mirror case: going from 50 to 70 makes sizeDelta 120 and the position 10, so the lower
// offset stays 10 - 60 = -50.
void RectTransform::SetOffsetMax(Vec2 offset) {
  Change([&] {
    Vec2 shift = offset - (_anchoredPosition + Vec2::Scale(_sizeDelta, Vec2{1, 1} - _pivot));
    _sizeDelta += shift;
    _anchoredPosition += Vec2::Scale(shift, _pivot);
  });
}

Vec2 RectTransform::Position() const { return LocalToWorld().Apply({0, 0}); }

void RectTransform::SetPosition(Vec2 world) {
  // The parents must be placed first, or the world point would be converted through a transform
  // that is not final yet.
  PlaceChainIfNew();
  Change([&] {
    Node* parent = GetNode().Parent();
    Vec2 local = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    _anchoredPosition = local - ReferenceIn(ParentRectValue());
  });
}

void RectTransform::GetLocalCorners(std::array<Vec2, 4>& corners) const {
  Rect r = GetRect();
  corners = {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()},
             Vec2{r.xMax(), r.yMin()}};
}

Affine2 RectTransform::LocalToWorld() const {
  PlaceChainIfNew();
  return GetNode().LocalToWorld();
}

void RectTransform::GetWorldCorners(std::array<Vec2, 4>& corners) const {
  GetLocalCorners(corners);
  Affine2 m = LocalToWorld();
  for (Vec2& c : corners) c = m.Apply(c);
}

Rect RectTransform::WorldBounds() const {
  std::array<Vec2, 4> corners;
  GetWorldCorners(corners);
  return ui::BoundsOf(corners);
}

Vec2 RectTransform::WorldCenter() const { return LocalToWorld().Apply(GetRect().center()); }

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
  int a = static_cast<int>(axis);
  Vec2 parentSize = ParentRectValue().size();
  Vec2 delta = _sizeDelta;
  // Subtracts the part of the size the anchors already give: a parent 200 wide with anchors 0.25
  // and 0.75 gives 100, so a requested 150 stores a sizeDelta of 50.
  ui::SetAxis(delta, a, size - ui::Axis(parentSize, a) * (ui::Axis(_anchorMax, a) - ui::Axis(_anchorMin, a)));
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
  int axis = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
  bool end = edge == RectEdge::Top || edge == RectEdge::Right;
  float anchor = end ? 1.f : 0.f;
  // Both anchors go to the same edge, so sizeDelta is the whole size on this axis; the other axis
  // is untouched. For Right with inset 10, size 50 and pivot 0.5 the position is -10 - 25 = -35,
  // which puts the right edge 10 inside the parent's.
  Change([&] {
    ui::SetAxis(_anchorMin, axis, anchor);
    ui::SetAxis(_anchorMax, axis, anchor);
    ui::SetAxis(_sizeDelta, axis, size);
    float pivot = ui::Axis(_pivot, axis);
    ui::SetAxis(_anchoredPosition, axis, end ? -inset - size * (1 - pivot) : inset + size * pivot);
  });
}

void RectTransform::ForceUpdateRectTransforms() {
  PlaceChainIfNew();
  Sync();
  Place();
  // Place descends by itself only the first time, so the children are asked for explicitly.
  PlaceChildren();
}

void RectTransform::OnEnable() {
  PlaceChainIfNew();
  // A child that appears changes the layout of a group above it.
  if (RectTransform* parent = ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(parent);
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() {
  if (RectTransform* parent = ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(parent);
}

void RectTransform::OnTransformParentChanged() {
  // The node kept its local (or world) position as SetParent was asked; the anchored position
  // follows from it against the new parent, and the children follow a size that may have
  // changed with stretched anchors.
  if (!_placed) return;
  _anchoredPosition = GetNode().LocalPosition() - ReferenceIn(ParentRectValue());
  // Without this the next Sync would take the position change from the new parent for an outside
  // move and add it a second time.
  _placedLocal = GetNode().LocalPosition();
  PlaceChildren();
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

}  // namespace platform
