#pragma once
// What an Animator plays: a controller graph, possibly seen through overrides that replace some
// of its clips. AnimatorController is the graph itself; AnimatorOverrideController wraps one.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace platform {

class AnimatorController;

class RuntimeAnimatorController {
 public:
  virtual ~RuntimeAnimatorController() = default;

  std::string Name;

  // The states, transitions and parameters; null for an override without a base.
  virtual const AnimatorController* Graph() const = 0;
  // The clip played where the graph names `original` (which may be null).
  virtual std::shared_ptr<const AnimationClip> ClipFor(const std::shared_ptr<AnimationClip>& original) const {
    return original;
  }
  // Every distinct clip the graph's states play, after overrides, in state order.
  std::vector<std::shared_ptr<const AnimationClip>> AnimationClips() const;
};

}  // namespace platform
