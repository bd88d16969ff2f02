#pragma once
// Nine-way alignment of text inside its rectangle and of children inside a layout group.
// Rows top to bottom, columns left to right: value / 3 is the row, value % 3 the column.
namespace platform {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1: left to right on axis 0, top to bottom on axis 1.
inline float AlignmentOnAxis(TextAnchor anchor, int axis) {
  int value = static_cast<int>(anchor);
  return (axis == 0 ? value % 3 : value / 3) * 0.5f;
}

}  // namespace platform
