/*
 * Turns entering or leaving an animator state into a destroy request. For a given atExit only one
 * of the two callbacks gets through to RequestDestroy, which leaves the removal itself to the
 * proxy.
 */
#include "Engine/Animation/AnimatorDestroyBehaviour.h"

#include <string>

#include "Engine/Animation/IAnimatorDestroyProxy.h"
#include "platform/anim/Animator.h"
#include "platform/core/Node.h"
#include "platform/util/Log.h"

namespace Corvane::Core {

void AnimatorDestroyBehaviour::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) {
  if (!atExit) RequestDestroy(animator, state);
}

void AnimatorDestroyBehaviour::OnStateExit(platform::Animator& animator, const platform::AnimatorStateInfo& state) {
  if (atExit) RequestDestroy(animator, state);
}

void AnimatorDestroyBehaviour::RequestDestroy(platform::Animator& animator, const platform::AnimatorStateInfo& state) {
  // Looked up by interface on each request, so whichever component implements it can answer,
  // including one added after an earlier request failed.
  if (auto* proxy = animator.GetComponent<IAnimatorDestroyProxy>()) {
    proxy->RequestDestroy();
    return;
  }
  // The object stays; say why once, since nothing else would show it.
  if (!_warned) {
    _warned = true;
    platform::Log::Warning("AnimatorDestroyBehaviour in state '" + state.Name + "': '" + animator.GetNode().Name() +
                           "' has no animator destroy proxy, so nothing is destroyed");
  }
}

}  // namespace Corvane::Core
