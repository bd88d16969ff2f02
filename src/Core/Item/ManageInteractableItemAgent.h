#pragma once
// The item selection of the manage screen: a release after a drag shows no tooltip, and every
// press first clears the shared drag flag.
#include "Core/Item/MainGameInteractableItemAgent.h"

namespace Vorlen::Core {

class ManageInteractableItemAgent : public MainGameInteractableItemAgent {
 public:
  // Scene data: the drag flag the item touch handlers keep.
  Tesk::Tools::RuntimeVariableBool* _isItemDragging = nullptr;

  bool CheckPressUpCondition() override;
  void OnPointerPressEvent(platform::Vec2 position) override;
};

}  // namespace Vorlen::Core
