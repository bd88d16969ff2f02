#pragma once
// Tells its listeners when a drag of the scroll view on its node ends. The event system hands
// a drag's end to every component of the node that took the drag, so this sits beside the
// scroll view and hears the same release.
#include "platform/core/Component.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/UIEvent.h"

namespace Vorlen::Lobby {

class ScrollEndDragTrigger : public platform::Component, public platform::IEndDragHandler {
 public:
  platform::UIEvent<> OnEndDragged;

  void OnEndDrag(platform::PointerEventData&) override { OnEndDragged.Invoke(); }
};

}  // namespace Vorlen::Lobby
