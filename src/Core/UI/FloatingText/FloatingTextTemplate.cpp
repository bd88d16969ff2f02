/*
 * Builds the label node and attaches an animation whose factory makes a rise and a fade that run
 * together over the same time.
 */
#include "Core/UI/FloatingText/FloatingTextTemplate.h"

#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

FloatingTextNode BuildFloatingTextNode(platform::Node& parent, const FloatingTextLook& look) {
  platform::Node* node = platform::Node::Create("FloatingText", &parent);
  platform::RectTransform::Of(*node).SetSizeDelta(look.Size);
  auto& label = node->AddComponent<platform::Text>();
  label.FontSize = look.FontSize;
  label.Bold = true;
  label.Alignment = platform::TextAnchor::MiddleCenter;
  label.RaycastTarget = false;
  label.SetColor(look.Colour);
  auto& anim = node->AddComponent<platform::TweenAnimation>();
  anim.AutoPlay = false;
  anim.RecaptureOnRestart = true;
  platform::Handle<platform::Text> text(&label);
  // The look is captured by value and the label through a handle, so the factory doesn't depend on
  // the caller's look outliving this call.
  anim.Create = [text, look](platform::Node& n) {
    platform::Sequence show = platform::Sequence::Create();
    // Relative, so Rise is a distance: from y = 10, a Rise of 40 ends at 50.
    platform::Tween rise = platform::DOLocalMoveY(&n, look.Rise, look.Seconds).SetRelative();
    if (look.RiseEase) rise.SetEase(*look.RiseEase);
    show.Append(rise);
    if (text) {
      // An earlier fade leaves the label transparent; the full colour is put back before the new
      // fade is made.
      text->SetColor(look.Colour);
      show.Join(platform::DOFade(text.Get(), 0, look.Seconds).SetEase(platform::Ease::InQuad));
    }
    return show;
  };
  return {node, &label, &anim};
}

}  // namespace Vorlen::Core
