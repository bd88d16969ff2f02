#pragma once
// The base of the layout groups: padding, child alignment, the list of children it arranges,
// and the sizes it reports to a group or fitter above it.
//
// The children arranged are the active child rectangles without an IgnoreLayout element, in
// sibling order. A group places a child by pinning it to its own left and top edges
// (SetInsetAndSizeFromParentEdge), so a child's anchors end up at the group's top-left corner.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

struct RectOffset {
  float Left = 0, Right = 0, Top = 0, Bottom = 0;
  float Horizontal() const { return Left + Right; }
  float Vertical() const { return Top + Bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public ILayoutWatcher,
                    public IRectChangeListener {
 public:
  RectOffset Padding;
  TextAnchor ChildAlignment = TextAnchor::UpperLeft;

  // ILayoutElement: what the group reports, from the last calculation.
  float LayoutValue(LayoutProperty property) const override;
  void CalculateLayoutInput(int axis) override;
  void CheckLayoutChanges() override;
  void OnRectTransformDimensionsChange() override;

  // Marks the group for a rebuild in the next Layout phase.
  void SetDirty();
  const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChildrenChanged() override;

  virtual void CalculateAxis(int axis) = 0;
  // Appends the settings of the derived group, compared each frame to spot builder changes.
  virtual void AppendSettings(std::vector<float>& out) const = 0;

  RectTransform& OwnRect() { return RectTransform::Of(GetNode()); }
  void CollectChildren();
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float TotalMin(int axis) const { return _totalMin[axis]; }
  float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
  float TotalFlexible(int axis) const { return _totalFlexible[axis]; }
  // Where content of this size starts along the axis, from the left or the top edge.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
  // Pins the child to the left (axis 0) or top (axis 1) edge at pos, with the given size.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

  std::vector<RectTransform*> _rectChildren;

 private:
  // Fills _signature with every setting the watch compares.
  void TakeSignature();
  float _totalMin[2] = {0, 0};
  float _totalPreferred[2] = {0, 0};
  float _totalFlexible[2] = {0, 0};
  bool _hasWatched = false;
  std::vector<float> _watched;
  std::vector<float> _signature;  // reused each frame, so a steady watch allocates nothing
};

}  // namespace platform
