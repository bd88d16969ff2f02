#pragma once
// Squeezes the spacing of the horizontal layout group on its node so that its children fit the
// node's width. Each frame, when the active children's widths, the spacing between all children
// (active or not) and the side padding need more than the width, the spacing shrinks to what
// fits, down to 0. It only ever shrinks: widening the rectangle later does not give spacing back.
#include "platform/core/Component.h"

class DynamicSpacingHorizontalLayout : public platform::Component {
 protected:
  void Update() override;
};
