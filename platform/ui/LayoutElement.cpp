/*
 * Answers layout queries from plain public fields. No setter announces an edit, so
 * CheckLayoutChanges compares a snapshot of the fields with the last one and marks a rebuild on a
 * difference. The element is registered for that check from OnEnable to OnDisable.
 */
#include "platform/ui/LayoutElement.h"

#include "platform/core/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float LayoutElement::LayoutValue(LayoutProperty property) const {
  switch (property) {
    case LayoutProperty::MinWidth: return MinWidth;
    case LayoutProperty::MinHeight: return MinHeight;
    case LayoutProperty::PreferredWidth: return PreferredWidth;
    case LayoutProperty::PreferredHeight: return PreferredHeight;
    case LayoutProperty::FlexibleWidth: return FlexibleWidth;
    case LayoutProperty::FlexibleHeight: return FlexibleHeight;
  }
  return -1;
}

LayoutElement::Settings LayoutElement::Current() const {
  return {IgnoreLayout, {MinWidth, MinHeight, PreferredWidth, PreferredHeight, FlexibleWidth, FlexibleHeight}, LayoutPriority};
}

void LayoutElement::CheckLayoutChanges() {
  Settings now = Current();
  if (_hasWatched && now == _watched) return;
  _hasWatched = true;
  _watched = now;
  RectTransform& rect = RectTransform::Of(GetNode());
  LayoutRebuilder::MarkLayoutForRebuild(&rect);
  // A mark climbs only through parents that carry a layout group, so a parent with just a fitter
  // needs a mark of its own.
  if (RectTransform* parent = rect.ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(parent);
}

void LayoutElement::OnEnable() {
  LayoutRebuilder::RegisterWatcher(this);
  // Makes the first check after enabling mark the layout even if no field changed.
  _hasWatched = false;
}

void LayoutElement::OnDisable() {
  LayoutRebuilder::UnregisterWatcher(this);
  if (RectTransform* parent = RectTransform::Of(GetNode()).ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(parent);
}

}  // namespace platform
