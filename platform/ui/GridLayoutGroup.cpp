/*
 * Arranges children in equal cells, with the column and row counts either fixed by the constraint
 * or fitted to the available size. CalculateAxis reports the space needed on one axis and
 * SetLayout places the children, with axis 0 before axis 1 in both. The vertical steps read the
 * group's own size, so its width must be settled by then.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {
namespace {
// Rounds up for non-negative a: 7 children in rows of 3 need 3 rows. A divisor of zero or less
// gives 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }
}  // namespace

void GridLayoutGroup::CalculateAxis(int axis) {
  int n = Count();
  if (axis == 0) {
    int minColumns = 1, preferredColumns = 1;
    if (ConstraintMode == Constraint::FixedColumnCount) {
      minColumns = preferredColumns = ClampedConstraint();
    } else if (ConstraintMode == Constraint::FixedRowCount) {
      minColumns = preferredColumns = std::max(1, CeilDiv(n, ClampedConstraint()));
    } else {
      // Without a constraint the preferred shape is close to a square: 10 children ask for 4
      // columns, while the minimum stays at 1.
      preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    }
    float pad = Padding.Horizontal();
    // Each column is counted with a gap and the surplus last gap is taken off: 3 columns of 100
    // with spacing 10 need 330 - 10 = 320, plus padding.
    SetLayoutInputForAxis(pad + (CellSize.x + Spacing.x) * minColumns - Spacing.x,
                          pad + (CellSize.x + Spacing.x) * preferredColumns - Spacing.x, -1, 0);
    return;
  }
  int rows = 1;
  if (ConstraintMode == Constraint::FixedColumnCount) {
    rows = CeilDiv(n, ClampedConstraint());
  } else if (ConstraintMode == Constraint::FixedRowCount) {
    rows = ClampedConstraint();
  } else {
    float width = OwnRect().Size().x;
    // Spacing is added to the width because the last column has no gap after it: 320 wide gives
    // 330 / 110 = 3 columns. The 0.001 keeps a rounding error from losing a column that just fits.
    int columns = std::max(1, static_cast<int>(std::floor((width - Padding.Horizontal() + Spacing.x + 0.001f) /
                                                          (CellSize.x + Spacing.x))));
    rows = CeilDiv(n, columns);
  }
  float space = Padding.Vertical() + (CellSize.y + Spacing.y) * rows - Spacing.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
  int n = Count();
  if (n == 0) return;
  // Sizes on the horizontal pass, positions once both sizes are known.
  if (axis == 0) {
    // The zero positions are provisional; the vertical pass overwrites them.
    for (RectTransform* child : _rectChildren) {
      SetChildAlongAxis(*child, 0, 0, CellSize.x);
      SetChildAlongAxis(*child, 1, 0, CellSize.y);
    }
    return;
  }
  Vec2 size = OwnRect().Size();
  int cellsX = 1, cellsY = 1;
  if (ConstraintMode == Constraint::FixedColumnCount) {
    cellsX = ClampedConstraint();
    cellsY = std::max(1, CeilDiv(n, cellsX));
  } else if (ConstraintMode == Constraint::FixedRowCount) {
    cellsY = ClampedConstraint();
    cellsX = std::max(1, CeilDiv(n, cellsY));
  } else {
    auto fit = [](float available, float padding, float cell, float spacing) {
      // Cells that take up no room would mean dividing by zero or less, so the count is left
      // unlimited here and cut down to the number of children below.
      if (cell + spacing <= 0) return INT_MAX;
      return std::max(1, static_cast<int>(std::floor((available - padding + spacing + 0.001f) / (cell + spacing))));
    };
    cellsX = fit(size.x, Padding.Horizontal(), CellSize.x, Spacing.x);
    cellsY = fit(size.y, Padding.Vertical(), CellSize.y, Spacing.y);
  }
  // The corner value splits into two flags, column mirroring from the remainder and row mirroring
  // from the quotient: 3 gives 1 and 1.
  int cornerX = static_cast<int>(StartCorner) % 2;
  int cornerY = static_cast<int>(StartCorner) / 2;
  int perMainAxis, actualX, actualY;
  if (StartAxis == Axis::Horizontal) {
    // The cells actually used, not those that would fit, set the block's size for alignment. With
    // 7 children and room for 3 by 5, a row takes 3 and only 3 rows count. The early return
    // guarantees n is at least 1, which the clamps need.
    perMainAxis = std::min(cellsX, n);
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = std::min(cellsY, n);
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  float requiredX = actualX * CellSize.x + (actualX - 1) * Spacing.x;
  float requiredY = actualY * CellSize.y + (actualY - 1) * Spacing.y;
  float startX = GetStartOffset(0, requiredX);
  float startY = GetStartOffset(1, requiredY);
  for (int i = 0; i < n; ++i) {
    // With 3 per row, child 5 lands in column 2 of row 1; mirrored over 3 columns it moves to
    // column 0.
    int x = StartAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
    int y = StartAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*_rectChildren[static_cast<size_t>(i)], 0, startX + (CellSize.x + Spacing.x) * x, CellSize.x);
    SetChildAlongAxis(*_rectChildren[static_cast<size_t>(i)], 1, startY + (CellSize.y + Spacing.y) * y, CellSize.y);
  }
}

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  // Values are added at the end in a fixed order, leaving what out already holds untouched.
  out.insert(out.end(), {static_cast<float>(StartCorner), static_cast<float>(StartAxis), CellSize.x, CellSize.y,
                         Spacing.x, Spacing.y, static_cast<float>(ConstraintMode), static_cast<float>(ConstraintCount)});
}

}  // namespace platform
