/*
 * Makes one button of a row stand out through its colour and a scale tween. Start records each
 * live button's normal colour and adds a click listener; a click runs AnimateButton, which first
 * puts the row back to rest and then grows the chosen button. OnDestroy removes the listeners and
 * kills the tweens that are still running.
 */
#include "Effect/SmoothLayoutAnimation.h"

#include "platform/core/Node.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/LayoutRebuilder.h"

void SmoothLayoutAnimation::Start() {
  const platform::Handle<SmoothLayoutAnimation> self(this);
  for (const platform::Handle<platform::Button>& handle : buttons) {
    platform::Button* button = handle.Get();
    if (button == nullptr) continue;
    // Saved before any AnimateButton call, which overwrites NormalColor; ResetButtonColor restores
    // from this map.
    originalColors[button] = button->Colors.NormalColor;
    // The button may outlive this component: the listener checks that it is still there.
    const int id = button->OnClick.AddListener([self, handle] {
      if (self && handle) self->AnimateButton(handle.Get());
    });
    _clickListeners.push_back({handle, id});
  }
  if (buttons.size() > 2) AnimateButton(buttons[2].Get());
}

void SmoothLayoutAnimation::OnDestroy() {
  for (ClickListener& listener : _clickListeners)
    if (platform::Button* button = listener.Button.Get()) button->OnClick.RemoveListener(listener.Id);
  _clickListeners.clear();
  for (auto& [button, tween] : activeTweens) tween.Kill();
  activeTweens.clear();
}

void SmoothLayoutAnimation::AnimateButton(platform::Button* clickedButton) {
  if (clickedButton == nullptr) return;
  for (const platform::Handle<platform::Button>& handle : buttons) {
    platform::Button* button = handle.Get();
    if (button == nullptr) continue;
    // A running tween has to stop before the scale goes back to 1, or it would go on writing its
    // own scale in later frames.
    if (auto running = activeTweens.find(button); running != activeTweens.end()) {
      running->second.Kill();
      activeTweens.erase(running);
    }
    ResetButtonColor(button, button == clickedButton);
    button->GetNode().SetLocalScale({1, 1});
  }
  // Comes after the loop because it replaces the highlighted colour that ResetButtonColor gives
  // the clicked button there.
  clickedButton->Colors.NormalColor = clickedButton->Colors.PressedColor;

  const platform::Handle<SmoothLayoutAnimation> self(this);
  // The update callback captures a handle, not a pointer, so a parent destroyed during the tween
  // is simply skipped.
  const platform::Handle<platform::RectTransform> parent = layoutParent;
  platform::Tween tween = platform::DOScale(&clickedButton->GetNode(), enlargedScale, duration);
  tween.SetEase(scaleCurve)
      .OnUpdate([parent] {
        if (platform::RectTransform* rect = parent.Get()) platform::LayoutRebuilder::MarkLayoutForRebuild(rect);
      })
      .OnComplete([self, clickedButton] {
        // The captured pointer is only a map key here and is not dereferenced, so the entry can go
        // even if the button is gone.
        if (self) self->activeTweens.erase(clickedButton);
      });
  activeTweens[clickedButton] = tween;
}

void SmoothLayoutAnimation::ResetButtonColor(platform::Button* button, bool isClicked) {
  if (button == nullptr) return;
  if (isClicked) {
    button->Colors.NormalColor = button->Colors.HighlightedColor;
  } else if (auto original = originalColors.find(button); original != originalColors.end()) {
    button->Colors.NormalColor = original->second;
  }
}
