#pragma once
// The storage area as a drop zone: an item dropped over it goes to storage. It has no hover look;
// the backpack zone has already taken a dragged item out of the backpack.
#include "Core/Container/UIContainerAgent.h"

namespace Vorlen::Core {

class StorageContainerAgent : public UIContainerAgent {
 public:
  bool OnItemDrop(VorlenGameItemAgent& gameItemAgent) override;
  bool OnItemDrag(VorlenGameItemAgent& gameItemAgent) override { return IsOver(gameItemAgent); }
};

}  // namespace Vorlen::Core
