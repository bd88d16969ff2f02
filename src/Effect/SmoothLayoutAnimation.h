#pragma once
// A row of tab-like buttons where the chosen one stands out: a click enlarges the clicked
// button to enlargedScale over `duration` seconds (eased by scaleCurve) and gives it its pressed
// colour as its normal colour; every other button goes back to scale 1 and its own normal
// colour. The layout around the row is rebuilt while a button grows, so its neighbours make
// room. With more than two buttons the third one (index 2) is chosen at start.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Math.h"

class SmoothLayoutAnimation : public platform::Component {
 public:
  // Scene data.
  std::vector<platform::Handle<platform::Button>> buttons;
  platform::Handle<platform::RectTransform> layoutParent;
  platform::AnimationCurve scaleCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
  float enlargedScale = 1.5f;
  float duration = 0.5f;  // seconds

  // The running scale tweens, and each button's normal colour as it was at start.
  std::map<platform::Button*, platform::Tween> activeTweens;
  std::map<platform::Button*, platform::Color> originalColors;

  void AnimateButton(platform::Button* clickedButton);
  // The button's normal colour becomes its highlighted colour when it is the clicked one, else
  // its colour at start; its other colours stay.
  void ResetButtonColor(platform::Button* button, bool isClicked);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  struct ClickListener {
    platform::Handle<platform::Button> Button;
    int Id = 0;
  };
  std::vector<ClickListener> _clickListeners;
};
