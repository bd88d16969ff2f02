#pragma once
// Anything placed on screen by one layout rectangle that others hit-test or measure: item views,
// their cell markers, backpack cells, drop zones.
#include "platform/ui/RectTransform.h"

namespace Vorlen {

class ILayoutRect {
 public:
  virtual ~ILayoutRect() = default;
  virtual platform::RectTransform* LayoutRect() const = 0;
};

}  // namespace Vorlen
