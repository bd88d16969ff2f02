#pragma once
// A state behaviour that asks the destroy proxy on its animator's node to remove the object:
// when the state is entered, or with atExit when it is left. An animator without a proxy has
// nothing to ask; that is logged once per behaviour copy and otherwise ignored.
#include "platform/anim/StateMachineBehaviour.h"

namespace Corvane::Core {

class AnimatorDestroyBehaviour : public platform::StateMachineBehaviour {
 public:
  // The animator's data.
  bool atExit = false;

  void OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;
  void OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) override;

 private:
  void RequestDestroy(platform::Animator& animator, const platform::AnimatorStateInfo& state);

  bool _warned = false;
};

}  // namespace Corvane::Core
