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
  const platform::Vec2 centre =
      node.LocalPosition() + platform::Vec2{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y};
  const platform::Node* parent = node.Parent();
  return parent != nullptr ? parent->LocalToWorld().Apply(centre) : centre;
}

platform::Vec2 ScrollViewCenter::GetWorldPointInWidget(platform::RectTransform& target, platform::Vec2 worldPoint) {
  return target.LocalToWorld().Inverse().Apply(worldPoint);
}

void ScrollViewCenter::CenterOnItem(platform::RectTransform* target) {
  platform::ScrollRect* scroll = mScrollArea.Get();
  platform::RectTransform* view = mScrollTransform.Get();
  platform::RectTransform* mask = maskTransform.Get();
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

  // Content that is no larger than the view, or only a rounding error larger, does not scroll.
  auto scrolls = [](float contentLength, float viewLength) {
    return contentLength > viewLength && !platform::Mathf::Approximately(contentLength, viewLength);
  };
  const float spanX = contentSize.x - viewSize.x;
  if (scroll->Horizontal && scrolls(contentSize.x, viewSize.x)) {
    float x = scroll->HorizontalNormalizedPosition() - (window.x - item.x) / spanX;
    if (clamp) x = platform::Mathf::Clamp01(x);
    scroll->SetHorizontalNormalizedPosition(x);
  }
  const float spanY = contentSize.y - viewSize.y;
  if (scroll->Vertical && scrolls(contentSize.y, viewSize.y)) {
    float y = scroll->VerticalNormalizedPosition() - (window.y - item.y) / spanY;
    if (clamp) y = platform::Mathf::Clamp01(y);
    scroll->SetVerticalNormalizedPosition(y);
  }
}
