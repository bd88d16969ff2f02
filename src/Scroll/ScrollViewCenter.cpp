/*
 * Turns the gap between an item's centre and the mask's centre into new normalised scroll
 * positions. Awake collects the scroll view's parts and has Reset look for a mask. CenterOnItem
 * then takes both centres through world space into the scroll view's own space, where they can be
 * subtracted even though item and mask have different parents, and handles each scrolling axis
 * separately.
 */
#include "Scroll/ScrollViewCenter.h"

#include "platform/core/Node.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"

void ScrollViewCenter::Awake() {
  mScrollArea = GetComponent<platform::ScrollRect>();
  mScrollTransform = GetComponent<platform::RectTransform>();
  if (platform::ScrollRect* scroll = mScrollArea.Get()) mContent = scroll->Content();
  Reset();
}

void ScrollViewCenter::Reset() {
  // A mask that is already set is kept, so calling this again does not replace it.
  if (maskTransform) return;
  const platform::Node& node = GetNode();
  const platform::Node* maskNode = nullptr;
  if (auto* mask = node.GetComponentInChildren<platform::Mask>(platform::IncludeInactive::Yes))
    maskNode = &mask->GetNode();
  else if (auto* clip = node.GetComponentInChildren<platform::RectMask2D>(platform::IncludeInactive::Yes))
    maskNode = &clip->GetNode();
  if (maskNode != nullptr) maskTransform = maskNode->GetComponent<platform::RectTransform>();
}

platform::Vec2 ScrollViewCenter::GetWidgetWorldPoint(platform::RectTransform& target) {
  // Placing the element (and any unplaced element above it) first makes its node's position
  // current.
  target.LocalToWorld();
  const platform::Node& node = target.GetNode();
  const platform::Vec2 size = target.Size();
  const platform::Vec2 pivot = target.Pivot();
  // The local position is that of the pivot, so the way from pivot to centre is added: for a width
  // of 100, pivot 0 puts the centre 50 further right, and pivot 0.5 adds nothing.
  const platform::Vec2 centre =
      node.LocalPosition() + platform::Vec2{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  const platform::Node* parent = node.Parent();
  // The centre is in the parent's space; without a parent, that is already world space.
  return parent != nullptr ? parent->LocalToWorld().Apply(centre) : centre;
}

platform::Vec2 ScrollViewCenter::GetWorldPointInWidget(platform::RectTransform& target, platform::Vec2 worldPoint) {
  return target.LocalToWorld().Inverse().Apply(worldPoint);
}

void ScrollViewCenter::CenterOnItem(platform::RectTransform* target) {
  platform::ScrollRect* scroll = mScrollArea.Get();
  platform::RectTransform* view = mScrollTransform.Get();
  platform::RectTransform* mask = maskTransform.Get();
  // The content may have been unset when the component woke, so it is looked up once more.
  if (!mContent && scroll != nullptr) mContent = scroll->Content();
  platform::RectTransform* content = mContent.Get();
  if (target == nullptr || scroll == nullptr || view == nullptr || mask == nullptr || content == nullptr) return;

  const platform::Vec2 item = GetWorldPointInWidget(*view, GetWidgetWorldPoint(*target));
  const platform::Vec2 window = GetWorldPointInWidget(*view, GetWidgetWorldPoint(*mask));
  // The normalised position spans what the content can move inside the viewport (by default
  // the scroll view's own rectangle).
  const platform::RectTransform* viewport = scroll->Viewport();
  const platform::Vec2 viewSize = viewport != nullptr ? viewport->Size() : view->Size();
  const platform::Vec2 contentSize = content->Size();
  const bool clamp = scroll->Movement != platform::ScrollRect::MovementType::Unrestricted;

  if (scroll->Horizontal) {
    if (std::optional<float> x = CenteredAxisPosition(scroll->HorizontalNormalizedPosition(), window.x - item.x,
                                                      contentSize.x, viewSize.x, clamp))
      scroll->SetHorizontalNormalizedPosition(*x);
  }
  if (scroll->Vertical) {
    if (std::optional<float> y = CenteredAxisPosition(scroll->VerticalNormalizedPosition(), window.y - item.y,
                                                      contentSize.y, viewSize.y, clamp))
      scroll->SetVerticalNormalizedPosition(*y);
  }
}

std::optional<float> ScrollViewCenter::CenteredAxisPosition(float normalized, float offset, float contentLength,
                                                            float viewLength, bool clamp) {
  // Content that is no larger than the view, or only a rounding error larger, has nothing to
  // scroll; the step below would divide by zero or run backwards.
  if (contentLength <= viewLength || platform::Mathf::Approximately(contentLength, viewLength)) return std::nullopt;
  // Raising the position moves the content the other way, hence the minus. With content 1000 and
  // view 400 the range is 600: an item 150 right of the mask's centre has offset -150, so 0.5
  // becomes 0.75. At 450 right the result is 1.25, which clamping cuts to 1.
  const float position = normalized - offset / (contentLength - viewLength);
  return clamp ? platform::Mathf::Clamp01(position) : position;
}
