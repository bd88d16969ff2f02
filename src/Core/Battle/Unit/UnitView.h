#pragma once
// The animator front of a unit: its attack, critical, win and dead triggers and its run flag.
//
//   Run                      sets the run flag, nothing more
//   any other status         clears the run flag first when it is set
//   Attack, Critical, Win, Dead   fire their trigger; None and Idle do nothing more
//
// The wrappers' animator and parameter names are scene data; their hashes are worked out when
// the view wakes.
#include "Core/Battle/Unit/IUnitView.h"
#include "Engine/Animation/AnimatorPropertyBool.h"
#include "Engine/Animation/AnimatorPropertyTrigger.h"
#include "platform/core/Component.h"

namespace Vorlen::Core {

class UnitView : public platform::Component, public IUnitView {
 public:
  // Scene data.
  Corvane::Core::AnimatorPropertyTrigger _attack;
  Corvane::Core::AnimatorPropertyTrigger _criticalAttack;
  Corvane::Core::AnimatorPropertyTrigger _win;
  Corvane::Core::AnimatorPropertyTrigger _dead;
  Corvane::Core::AnimatorPropertyBool _run;

  void UpdateView(UnitViewStatus status) override;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace Vorlen::Core
