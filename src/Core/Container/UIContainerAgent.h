#pragma once
// A drop zone of the manage screen: a screen rectangle that answers, for the dragged item view,
// on every drag step whether the item is over it (showing its hover look), and on the drop
// whether it takes the item. The manage phase keeps the zones in a list and routes the drag
// and drop events to them.
//
// An item is over a zone when at least one world corner of the item view's rectangle lies in
// the zone's rectangle, edges included. Every zone works on manage-screen items only; any other
// view is never over a zone and never taken.
#include "Core/Item/ILayoutRect.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Math.h"

namespace Vorlen {
class VorlenGameItemAgent;
}

namespace Vorlen::Core {

class IManageItemAgentEvent;

class UIContainerAgent : public platform::Component, public ILayoutRect {
 public:
  // Scene data: the zone's rectangle.
  platform::RectTransform* _layoutRect = nullptr;

  platform::RectTransform* LayoutRect() const override { return _layoutRect; }
  // True when the zone took the item.
  virtual bool OnItemDrop(VorlenGameItemAgent& gameItemAgent) = 0;
  // True when the item is over the zone.
  virtual bool OnItemDrag(VorlenGameItemAgent& gameItemAgent) = 0;

  bool IsInsideRect(const platform::RectTransform& itemRect) const;
  bool IsInsidePoint(float x, float y) const;

 protected:
  // Whether the item is over the zone.
  bool IsOver(VorlenGameItemAgent& gameItemAgent) const;
  static IManageItemAgentEvent* AsManageItem(VorlenGameItemAgent& gameItemAgent);
};

}  // namespace Vorlen::Core
