/*
 * Reads a node's components to answer layout questions: whether it takes part as a group or
 * controller, and which size it asks for along an axis. Components are filtered through IsUsable,
 * so a disabled one counts as absent. The size getters share GetLayoutProperty and yield 0 when no
 * element has an opinion.
 */
#include "platform/ui/LayoutUtility.h"

#include <climits>

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace platform {

bool LayoutUtility::IsUsable(const Component* c) {
  return c != nullptr && !c->IsDestroyed() && c->Enabled() && c->GetNode().ActiveInHierarchy();
}

bool LayoutUtility::HasLayoutGroup(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (IsUsable(c) && ComponentCast<ILayoutGroup>(c) != nullptr) return true;
  }
  return false;
}

bool LayoutUtility::HasLayoutController(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (IsUsable(c) && ComponentCast<ILayoutController>(c) != nullptr) return true;
  }
  return false;
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, LayoutProperty property, float defaultValue) {
  const Node& node = rect.GetNode();
  float value = defaultValue;
  int bestPriority = INT_MIN;
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (!IsUsable(c)) continue;
    auto* element = ComponentCast<ILayoutElement>(c);
    if (element == nullptr) continue;
    int priority = element->LayoutElementPriority();
    if (priority < bestPriority) continue;
    float v = element->LayoutValue(property);
    // Skipped before bestPriority is raised, so a high-priority element without an opinion does
    // not hide a lower one: priority 1 giving -1 and priority 0 giving 80 yield 80.
    if (v < 0) continue;
    if (priority > bestPriority) {
      value = v;
      bestPriority = priority;
    } else if (v > value) {
      // On equal priority the larger value wins: 80 and 120 give 120.
      value = v;
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? LayoutProperty::MinWidth : LayoutProperty::MinHeight, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  float min = GetMinSize(rect, axis);
  float preferred =
      GetLayoutProperty(rect, axis == 0 ? LayoutProperty::PreferredWidth : LayoutProperty::PreferredHeight, 0);
  // The two values may come from different elements, so preferred can fall short: minimum 120 and
  // preferred 80 give 120.
  return preferred > min ? preferred : min;
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return GetLayoutProperty(rect, axis == 0 ? LayoutProperty::FlexibleWidth : LayoutProperty::FlexibleHeight, 0);
}

}  // namespace platform
