/*
 * Sets the node's size from its layout sizes, one axis per SetLayout call, and marks the layout
 * for rebuild when the fitter is enabled, its fit modes change or its rectangle changes size.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

void ContentSizeFitter::SetLayout(int axis) {
  FitMode fit = axis == 0 ? HorizontalFit : VerticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform& rect = RectTransform::Of(GetNode());
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis) : LayoutUtility::GetPreferredSize(rect, axis);
  rect.SetSizeWithCurrentAnchors(axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical, size);
}

void ContentSizeFitter::CheckLayoutChanges() {
  // The modes are public fields without setters, so changes are found by comparing them with the
  // last values seen.
  if (_hasWatched && _watched[0] == HorizontalFit && _watched[1] == VerticalFit) return;
  _hasWatched = true;
  _watched[0] = HorizontalFit;
  _watched[1] = VerticalFit;
  LayoutRebuilder::MarkLayoutForRebuild(&RectTransform::Of(GetNode()));
}

void ContentSizeFitter::OnRectTransformDimensionsChange() {
  LayoutRebuilder::MarkLayoutForRebuild(&RectTransform::Of(GetNode()));
}

void ContentSizeFitter::OnEnable() {
  LayoutRebuilder::RegisterWatcher(this);
  // Makes the next check count as a change, even if the modes equal the stored ones.
  _hasWatched = false;
  LayoutRebuilder::MarkLayoutForRebuild(&RectTransform::Of(GetNode()));
}

void ContentSizeFitter::OnDisable() { LayoutRebuilder::UnregisterWatcher(this); }

}  // namespace platform
