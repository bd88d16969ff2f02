#include "Core/Battle/Unit/UnitVisual.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"

namespace Vorlen::Core {

void ApplyUnitVisual(platform::Animator* animator, platform::SkeletonAnimation* skeleton, const AnimatorControllerTable& controllers,
                     std::string_view controllerName, const std::shared_ptr<const platform::SkeletonData>& skeletonData) {
  if (animator != nullptr && !controllerName.empty()) {
    auto found = controllers.find(controllerName);
    if (found != controllers.end() && found->second) animator->SetController(found->second);
  }
  if (skeleton != nullptr && skeletonData) {
    // The body gets its own copy: the asset's animations are shared by every body of that look.
    skeleton->SkeletonDataAsset = std::make_shared<platform::SkeletonData>(*skeletonData);
    skeleton->Initialize();
  }
}

}  // namespace Vorlen::Core
