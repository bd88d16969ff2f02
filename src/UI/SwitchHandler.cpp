#include "UI/SwitchHandler.h"

#include "platform/tween/NodeTweens.h"

void SwitchHandler::OnSwitchButtonClicked() {
  platform::Node* knob = switchBtn.Get();
  if (knob == nullptr) return;
  const float target = -knob->LocalPosition().x;
  // The knob may outlive this component; the completion only touches a live switch.
  platform::Handle<SwitchHandler> self(this);
  platform::DOLocalMoveX(knob, target, SlideSeconds).SetUpdate(platform::TimeKind::Realtime).OnComplete([self, target] {
    if (SwitchHandler* handler = self.Get()) handler->switchState = (target > 0) - (target < 0);
  });
}
