#pragma once
// What the drop zones and the manage phase need from an item of the manage screen: turn it a
// quarter, move it into the backpack or storage, where it lies, and where it stood when the
// finger pressed it (world units, the same as screen pixels on the item canvas).
#include "Core/Item/ItemPlacement.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class IManageItemAgentEvent {
 public:
  virtual ~IManageItemAgentEvent() = default;

  virtual void ChangeRotation() = 0;
  virtual void ChangeItemStorage(ItemPlacement placement) = 0;
  virtual ItemPlacement Placement() const = 0;
  virtual platform::Vec2 EventOriginPosition() const = 0;

 protected:
  IManageItemAgentEvent() = default;
  IManageItemAgentEvent(const IManageItemAgentEvent&) = default;
  IManageItemAgentEvent& operator=(const IManageItemAgentEvent&) = default;
};

}  // namespace Vorlen::Core
