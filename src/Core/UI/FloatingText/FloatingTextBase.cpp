/*
 * Reports one end per showing, whether the tween completes or the node is disabled first: OnEnable
 * sets _showing and the first End clears it.
 */
#include "Core/UI/FloatingText/FloatingTextBase.h"

namespace Vorlen::Core {

void FloatingTextBase::OnEnable() {
  _showing = true;
  if (_tweenAnimation == nullptr) {
    End();
    return;
  }
  platform::Handle<FloatingTextBase> self(this);
  _tweenAnimation->OnComplete = [self] {
    if (FloatingTextBase* text = self.Get()) text->End();
  };
  _tweenAnimation->Restart();
}

void FloatingTextBase::OnDisable() { End(); }

void FloatingTextBase::End() {
  if (!_showing) return;
  // Cleared before the callback, so an End reached again from inside it does nothing.
  _showing = false;
  if (OnFloatingTextEnd) {
    auto end = OnFloatingTextEnd;  // the callback may replace itself
    end();
  }
}

}  // namespace Vorlen::Core
