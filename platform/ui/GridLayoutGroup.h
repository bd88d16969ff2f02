#pragma once
// Lays children out in a grid of equal cells, filling rows (or columns) from a start corner.
//
// The number of columns comes from the constraint: a fixed column count, a fixed row count
// (columns follow from the child count), or as many as fit the width (Flexible). The whole block
// of used cells is placed by the child alignment. Every child is sized to the cell.
#include "platform/ui/LayoutGroup.h"

namespace platform {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner StartCorner = Corner::UpperLeft;
  Axis StartAxis = Axis::Horizontal;
  Vec2 CellSize{100, 100};
  Vec2 Spacing{0, 0};
  Constraint ConstraintMode = Constraint::Flexible;
  int ConstraintCount = 2;

  void SetLayout(int axis) override;

 protected:
  void CalculateAxis(int axis) override;
  void AppendSettings(std::vector<float>& out) const override;

 private:
  int Count() const { return static_cast<int>(_rectChildren.size()); }
  int ClampedConstraint() const { return ConstraintCount < 1 ? 1 : ConstraintCount; }
};

}  // namespace platform
