#pragma once
// A pooled floating text: a number or short word that appears, rises and fades once over a
// combatant or an item, then goes back to its pool.
//
// Each time its node becomes active it plays its tween from the start; when the tween completes
// it calls OnFloatingTextEnd (its pool releases it there). A text that stops before its tween
// completes (the thing it floats over was hidden or destroyed, or its tween was killed) ends the
// same way at once, so it goes back to its pool instead of staying taken, or playing again with
// stale words when its owner reappears. A text without a tween ends as soon as it shows.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/tween/TweenAnimation.h"

namespace Vorlen::Core {

class FloatingTextBase : public platform::Component {
 public:
  // Scene data: the appear, rise and fade animation.
  platform::TweenAnimation* _tweenAnimation = nullptr;
  // Called once per showing, when it ends; the pool sets it.
  std::function<void()> OnFloatingTextEnd;

  virtual void SetText(const std::string& text) = 0;
  // Between showing and ending.
  bool IsShowing() const { return _showing; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void End();

  bool _showing = false;
};

}  // namespace Vorlen::Core
