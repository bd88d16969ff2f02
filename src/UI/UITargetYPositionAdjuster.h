#pragma once
// Places a panel (a tooltip) just above a target rectangle and keeps it inside a bound area.
//
// SetPosition(target):
//   1. the panel's pivot goes above the target's pivot by half the target's world height plus
//      half the panel's own world height, so the panel's bottom edge meets the target's top
//      edge (for a centred pivot);
//   2. the panel is raised by the offset, in its anchored units;
//   3. with a bound: unless the bound's world box holds the panel's whole world box, the panel
//      moves back inside it, on each axis separately: right when its left edge is out, else left
//      when its right edge is out; up when its bottom edge is out, else down when its top edge is.
//      A panel wider than the bound ends with its left edge on the bound's left edge.
// Heights are compared in world units on both sides, so a panel on a scaled canvas sits where
// it should.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::UI {

class UITargetYPositionAdjuster : public platform::Component {
 public:
  // Scene data. Without a panel rectangle it moves its own.
  platform::Handle<platform::RectTransform> _layoutRect;
  platform::Handle<platform::RectTransform> _boundLayoutRect;
  float _offsetY = 70;

  void SetPosition(const platform::RectTransform& targetRect);

 protected:
  void Awake() override;
};

}  // namespace Vorlen::UI
