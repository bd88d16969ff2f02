#pragma once
// Reads the sizes a rectangle's layout elements ask for, as layout groups and fitters use them.
#include "platform/ui/ILayoutElement.h"

namespace platform {

class Component;
class Node;
class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // The value of the highest-priority element with an opinion (the largest among equals), or
  // the default when no element has one.
  static float GetLayoutProperty(const RectTransform& rect, LayoutProperty property, float defaultValue);

  // Enabled on an active node and not destroyed: the test layout and drawing use, which also
  // holds for components whose wake is still deferred by a builder.
  static bool IsUsable(const Component* component);
  static bool HasLayoutGroup(const Node& node);
  static bool HasLayoutController(const Node& node);
};

}  // namespace platform
