/*
 * Measures and places children one axis at a time. CalculateAxis folds the children's sizes into
 * minimum, preferred and flexible totals, and SetLayout reads those totals back to share out the
 * real size, so for each axis the calculation has to come first. Both get a child's three sizes
 * from GetChildSizes, and both work differently along the stacking direction than across it.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/UIMath.h"

namespace platform {

// A child whose size is not controlled reports its current size as both minimum and preferred, so
// the interpolation in SetLayout leaves it alone and only a forced weight of 1 can widen its cell.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
  if (!controlSize) {
    min = ui::Axis(child.Size(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAxis(int axis) {
  float padding = axis == 0 ? Padding.Horizontal() : Padding.Vertical();
  bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
  bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
  // True when this axis is not the stacking one: a column on axis 0 (true != false) or a row on
  // axis 1 (false != true).
  bool across = _vertical != (axis == 1);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  for (RectTransform* child : _rectChildren) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (across) {
      // Across the stack children share the same space, so the largest one decides instead of the
      // sum.
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + Spacing;
      totalPreferred += preferred + Spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added one spacing per child, but n children have n - 1 gaps. An empty group must stay
  // at its padding alone.
  if (!across && !_rectChildren.empty()) {
    totalMin -= Spacing;
    totalPreferred -= Spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  float size = ui::Axis(OwnRect().Size(), axis);
  bool controlSize = axis == 0 ? ChildControlWidth : ChildControlHeight;
  bool forceExpand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
  float alignment = AlignmentOnAxis(ChildAlignment, axis);
  bool across = _vertical != (axis == 1);
  std::vector<RectTransform*> children = _rectChildren;
  if (ReverseArrangement) std::reverse(children.begin(), children.end());

  if (across) {
    float inner = size - (axis == 0 ? Padding.Horizontal() : Padding.Vertical());
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child may grow past its preferred size. With inner 80, minimum 20 and preferred
      // 50 it gets 80, while an inflexible one stops at 50.
      float upper = flexible > 0 ? size : preferred;
      float required = inner < min ? min : (inner > upper ? upper : inner);
      float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float offsetInCell = (required - ui::Axis(child->Size(), axis)) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = axis == 0 ? Padding.Left : Padding.Top;
  float flexibleMultiplier = 0;
  float surplus = size - TotalPreferred(axis);
  if (surplus > 0) {
    // With no flexible weight the whole block is moved by the alignment. Otherwise the surplus
    // becomes units per weight: 60 over a total weight of 3 gives 20 each.
    if (TotalFlexible(axis) == 0)
      pos = GetStartOffset(axis, TotalPreferred(axis) - (axis == 0 ? Padding.Horizontal() : Padding.Vertical()));
    else
      flexibleMultiplier = surplus / TotalFlexible(axis);
  }
  float minMaxLerp = 0;
  // Equal totals would divide by zero. With minimum 100, preferred 200 and size 150 the factor is
  // 0.5, so children sit halfway between their two sizes.
  if (TotalMin(axis) != TotalPreferred(axis))
    minMaxLerp = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.f, 1.f);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      // The cell can be larger than the child under forced expansion: a child of 40 in a cell of
      // 100 at alignment 0.5 is moved by 30.
      float offsetInCell = (childSize - ui::Axis(child->Size(), axis)) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    pos += childSize + Spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.insert(out.end(), {Spacing, static_cast<float>(ChildForceExpandWidth), static_cast<float>(ChildForceExpandHeight),
                         static_cast<float>(ChildControlWidth), static_cast<float>(ChildControlHeight),
                         static_cast<float>(ReverseArrangement)});
}

}  // namespace platform
