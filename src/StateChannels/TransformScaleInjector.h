#pragma once
// The local scale of a transform (a node carries its own). Nodes are scaled in the plane only:
// the getter answers a depth scale of 1, and the setter ignores z.
#include "StateChannels/PropertyInjector.h"
#include "platform/core/Node.h"

namespace Tesk::Tools {

class TransformScaleInjector : public PropertyInjector<platform::Node> {
 public:
  platform::Vec3 GetVector3(platform::Object* component) const override {
    const platform::Node* node = Get(component);
    if (node == nullptr) return PropertyInjector<>::GetVector3(component);
    const platform::Vec2 scale = node->LocalScale();
    return {scale.x, scale.y, 1};
  }
  void SetVector3(platform::Object* component, platform::Vec3 value) const override {
    if (platform::Node* node = Get(component)) node->SetLocalScale(value.xy());
  }
};

}  // namespace Tesk::Tools
