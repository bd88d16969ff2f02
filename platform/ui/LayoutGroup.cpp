/*
 * Supplies what layout groups share: the list of arranged children, the totals per axis and the
 * offset that alignment gives. During a rebuild CalculateLayoutInput gathers the children and runs
 * the derived group's CalculateAxis; LayoutValue then answers from the totals last stored by
 * SetLayoutInputForAxis. Outside a rebuild the group only raises marks, when its settings, its
 * size, its children or its enabled state change.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/Node.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UIMath.h"

namespace platform {

float LayoutGroup::LayoutValue(LayoutProperty property) const {
  switch (property) {
    case LayoutProperty::MinWidth: return _totalMin[0];
    case LayoutProperty::MinHeight: return _totalMin[1];
    case LayoutProperty::PreferredWidth: return _totalPreferred[0];
    case LayoutProperty::PreferredHeight: return _totalPreferred[1];
    case LayoutProperty::FlexibleWidth: return _totalFlexible[0];
    case LayoutProperty::FlexibleHeight: return _totalFlexible[1];
  }
  return -1;
}

void LayoutGroup::CollectChildren() {
  _rectChildren.clear();
  Node& node = GetNode();
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    Node* child = node.GetChild(i);
    if (!child->ActiveInHierarchy()) continue;
    auto* rect = child->GetComponent<RectTransform>();
    if (rect == nullptr) continue;
    auto* element = child->GetComponent<LayoutElement>();
    // A disabled LayoutElement does not count, so its IgnoreLayout leaves the child in the
    // arrangement.
    if (element != nullptr && LayoutUtility::IsUsable(element) && element->IgnoreLayout) continue;
    _rectChildren.push_back(rect);
  }
}

void LayoutGroup::CalculateLayoutInput(int axis) {
  // The vertical pass reuses the list gathered here, so axis 0 has to be calculated before axis 1.
  if (axis == 0) CollectChildren();
  CalculateAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  _totalMin[axis] = min;
  _totalPreferred[axis] = preferred;
  _totalFlexible[axis] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
  float padding = axis == 0 ? Padding.Horizontal() : Padding.Vertical();
  float available = ui::Axis(OwnRect().Size(), axis);
  // With 300 available, paddings of 10 and 10 and content of 180, the surplus is 100; an alignment
  // of 0.5 starts the content at 10 + 50 = 60. Content that is too large gives a negative surplus
  // and, at 0.5, spills over both sides equally.
  float surplus = available - (requiredSpaceWithoutPadding + padding);
  return (axis == 0 ? Padding.Left : Padding.Top) + surplus * AlignmentOnAxis(ChildAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectEdge::Left : RectEdge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, ui::Axis(child.Size(), axis));
}

void LayoutGroup::TakeSignature() {
  _signature.clear();
  AppendSettings(_signature);
  _signature.insert(_signature.end(),
                    {Padding.Left, Padding.Right, Padding.Top, Padding.Bottom, static_cast<float>(ChildAlignment)});
}

void LayoutGroup::CheckLayoutChanges() {
  TakeSignature();
  if (_hasWatched && _signature == _watched) return;
  _hasWatched = true;
  // The swap hands the old buffer to _signature for reuse; its stale contents are cleared by the
  // next TakeSignature.
  _watched.swap(_signature);
  SetDirty();
}

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(&OwnRect()); }

void LayoutGroup::OnRectTransformDimensionsChange() { SetDirty(); }

void LayoutGroup::OnEnable() {
  LayoutRebuilder::RegisterWatcher(this);
  _hasWatched = false;
  SetDirty();
}

void LayoutGroup::OnDisable() {
  LayoutRebuilder::UnregisterWatcher(this);
  if (RectTransform* parent = OwnRect().ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(parent);
}

void LayoutGroup::OnTransformChildrenChanged() {
  // An inactive group can skip the mark because OnEnable makes one.
  if (IsActiveAndEnabled()) SetDirty();
}

}  // namespace platform
