#pragma once
// The rotation zone: an item dragged into it turns a quarter, once each time it enters; an item
// dropped over it goes to storage. Levels of the look: 0 idle, 1 an item over the zone.
//
// The zone remembers the item it turned last until an item is dragged outside it, so the same
// item dropped there and dragged in again without first leaving the zone is not turned again.
#include "Core/Container/UIContainerAgent.h"
#include "Engine/Util/LevelStateView.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class ItemRotationContainerAgent : public UIContainerAgent {
 public:
  // Scene data.
  platform::Handle<Tesk::Engine::LevelStateView> _levelStateView;

  bool OnItemDrop(VorlenGameItemAgent& gameItemAgent) override;
  bool OnItemDrag(VorlenGameItemAgent& gameItemAgent) override;

 private:
  void SetLevel(int level);

  platform::Handle<VorlenGameItemAgent> _prevGameItemAgent;
};

}  // namespace Vorlen::Core
