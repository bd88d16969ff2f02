/*
 * Compares, once per frame, the room a row needs with the width it has, and writes a smaller gap
 * into the layout group when the row is too wide. No state is kept here: the group's own Spacing
 * carries the result into the next frame.
 */
#include "Effect/DynamicSpacingHorizontalLayout.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"

void DynamicSpacingHorizontalLayout::Update() {
  auto* group = GetComponent<platform::HorizontalLayoutGroup>();
  auto* rect = GetComponent<platform::RectTransform>();
  if (group == nullptr || rect == nullptr) return;

  const platform::Node& node = GetNode();
  const int count = static_cast<int>(node.ChildCount());
  // With fewer than two children there is no gap to squeeze.
  if (count < 2) return;

  float childWidths = 0;
  for (int i = 0; i < count; ++i) {
    const platform::Node* child = node.GetChild(static_cast<size_t>(i));
    if (!child->ActiveSelf()) continue;
    if (auto* childRect = child->GetComponent<platform::RectTransform>()) childWidths += childRect->Size().x;
  }
  const float gaps = static_cast<float>(count - 1);
  const float fixed = childWidths + group->Padding.Left + group->Padding.Right;
  const float width = rect->Size().x;
  // Four children of 60 with no padding in a width of 300 leave 60 for 3 gaps, so a Spacing of 30
  // (330 needed) becomes 20; the next frame needs exactly 300 and changes nothing.
  if (width < fixed + group->Spacing * gaps) group->Spacing = std::max((width - fixed) / gaps, 0.f);
}
