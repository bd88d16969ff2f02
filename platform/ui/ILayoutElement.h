#pragma once
// The interfaces of automatic layout.
//
//   ILayoutElement       a component that reports the sizes it wants (text, image, a layout
//                        group, an explicit LayoutElement); values below 0 mean "no opinion"
//   ILayoutController    a component that sets rectangle sizes or positions during a rebuild:
//     ILayoutGroup         arranges the node's children (layout groups)
//     ILayoutSelfController  sizes its own node (ContentSizeFitter)
//   ILayoutWatcher       asked once per frame, before the rebuild, whether settings it cannot
//                        see being written (public fields a builder sets) changed since the
//                        last rebuild; it marks its layout dirty when they did
//
// Axis 0 is horizontal, 1 vertical. A rebuild calculates the horizontal inputs bottom-up, sets
// the horizontal sizes top-down, then does the same vertically, so a wrapped text's height is
// asked once its width is known.
namespace platform {

enum class LayoutProperty { MinWidth, PreferredWidth, FlexibleWidth, MinHeight, PreferredHeight, FlexibleHeight };

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInput(int axis) {}
  virtual float LayoutValue(LayoutProperty property) const = 0;
  // Among elements on one node, the highest priority with an opinion wins.
  virtual int LayoutElementPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayout(int axis) = 0;
};

class ILayoutGroup : public ILayoutController {};
class ILayoutSelfController : public ILayoutController {};

class ILayoutWatcher {
 public:
  virtual ~ILayoutWatcher() = default;
  virtual void CheckLayoutChanges() = 0;
};

}  // namespace platform
