#pragma once
// The animator front of a unit: attack, critical, win, dead and run.
#include "Core/Battle/Unit/UnitViewEnums.h"

namespace Vorlen::Core {

class IUnitView {
 public:
  virtual ~IUnitView() = default;
  virtual void UpdateView(UnitViewStatus status) = 0;
};

}  // namespace Vorlen::Core
