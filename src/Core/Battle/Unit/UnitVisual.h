#pragma once
// How a pet or monster body takes its look from data: the animator gets the override controller
// the data names, and the skeleton stand-in gets the data's animations and starts afresh.
//
// Controllers are scene data held by name (the names pet and monster data give). A name the
// table lacks, an empty name, a missing animator or skeleton leaves that part as it was.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Animator;
class RuntimeAnimatorController;
class SkeletonAnimation;
class SkeletonData;
}  // namespace platform

namespace Vorlen::Core {

using AnimatorControllerTable = std::map<std::string, std::shared_ptr<platform::RuntimeAnimatorController>, std::less<>>;

void ApplyUnitVisual(platform::Animator* animator, platform::SkeletonAnimation* skeleton, const AnimatorControllerTable& controllers,
                     std::string_view controllerName, const std::shared_ptr<const platform::SkeletonData>& skeletonData);

}  // namespace Vorlen::Core
