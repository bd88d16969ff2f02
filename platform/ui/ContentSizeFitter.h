#pragma once
// Sizes its own rectangle to what its content asks for: the minimum or the preferred size that
// the layout elements on its node report (a layout group's totals, a text's wrapped height, an
// image's sprite size), per axis. The anchors stay; sizeDelta takes the difference.
#include "platform/core/Component.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class ContentSizeFitter : public Component, public ILayoutSelfController, public ILayoutWatcher, public IRectChangeListener {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode HorizontalFit = FitMode::Unconstrained;
  FitMode VerticalFit = FitMode::Unconstrained;

  void SetLayout(int axis) override;
  void CheckLayoutChanges() override;
  void OnRectTransformDimensionsChange() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _hasWatched = false;
  FitMode _watched[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace platform
