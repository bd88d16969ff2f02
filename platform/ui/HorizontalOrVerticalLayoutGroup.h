#pragma once
// Lays children out in a row (horizontal) or a column (vertical), in sibling order, with
// spacing between them.
//
// Along the row: when the group controls the children's size, each child gets its minimum size
// plus a share of the space up to its preferred size, then a share of what is left by its
// flexible weight (ChildForceExpand makes every weight at least 1). Without size control a child
// keeps its size, and leftover space is distributed by the child alignment. Across the row, a
// controlled child fills the inner size within its minimum and (unless flexible) preferred
// size; an uncontrolled one keeps its size, aligned by the child alignment.
#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing = 0;
  bool ChildForceExpandWidth = false;
  bool ChildForceExpandHeight = false;
  bool ChildControlWidth = false;
  bool ChildControlHeight = false;
  bool ReverseArrangement = false;

  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
  void CalculateAxis(int axis) override;
  void AppendSettings(std::vector<float>& out) const override;

 private:
  void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                     float& flexible) const;
  bool _vertical;
};

}  // namespace platform
