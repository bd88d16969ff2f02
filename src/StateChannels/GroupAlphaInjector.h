#pragma once
// The opacity of a canvas group (0 to 1), which multiplies down its subtree.
#include "StateChannels/PropertyInjector.h"
#include "platform/ui/CanvasGroup.h"

namespace Tesk::Tools {

class GroupAlphaInjector : public PropertyInjector<platform::CanvasGroup> {
 public:
  float GetSingle(platform::Object* component) const override {
    if (const platform::CanvasGroup* group = Get(component)) return group->Alpha;
    return PropertyInjector<>::GetSingle(component);
  }
  void SetSingle(platform::Object* component, float value) const override {
    if (platform::CanvasGroup* group = Get(component)) group->Alpha = value;
  }
};

}  // namespace Tesk::Tools
