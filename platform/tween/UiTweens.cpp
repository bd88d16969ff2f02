/*
 * Wraps the accessors of a canvas element in a getter and a setter, passes them to Tweens::To and
 * makes the element the tween's target. A null element is refused first and yields an empty Tween.
 * Nothing is read from the element here: the getter runs when the tween starts, so a delayed tween
 * begins from the value of that moment.
 */
#include "platform/tween/UiTweens.h"

#include <string>

#include "platform/tween/Tweens.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// The lambdas capture the element pointer: the tween's target check runs before every call
// into them, so the pointer is only used while the element is alive.
bool Refuse(const void* target, const char* what) {
  // A true result means the caller has to return at once, because the lambdas dereference the
  // pointer without testing it.
  if (target != nullptr) return false;
  Log::Warning(std::string(what) + ": no target; no tween started");
  return true;
}

}  // namespace

// Writes both coordinates on each step. If DOAnchorPosX runs on the same rect, the tween created
// later moves later in the frame and its x stands.
Tween DOAnchorPos(RectTransform* rect, Vec2 endValue, float duration) {
  if (Refuse(rect, "DOAnchorPos")) return {};
  return Tweens::To([rect] { return rect->AnchoredPosition(); },
                    [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, endValue, duration)
      .SetTarget(rect);
}

Tween DOAnchorPosX(RectTransform* rect, float endValue, float duration) {
  if (Refuse(rect, "DOAnchorPosX")) return {};
  // The setter reads y afresh on each step, so an x and a y tween can share a rect: with linear
  // eases to x 100 and y 50 from zero, halfway gives (50, 25).
  return Tweens::To([rect] { return rect->AnchoredPosition().x; },
                    [rect](float x) { rect->SetAnchoredPosition({x, rect->AnchoredPosition().y}); }, endValue,
                    duration)
      .SetTarget(rect);
}

Tween DOAnchorPosY(RectTransform* rect, float endValue, float duration) {
  if (Refuse(rect, "DOAnchorPosY")) return {};
  // Mirrors DOAnchorPosX: x is read back on each step, so other changes to it survive.
  return Tweens::To([rect] { return rect->AnchoredPosition().y; },
                    [rect](float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); }, endValue,
                    duration)
      .SetTarget(rect);
}

Tween DOSizeDelta(RectTransform* rect, Vec2 endValue, float duration) {
  if (Refuse(rect, "DOSizeDelta")) return {};
  return Tweens::To([rect] { return rect->SizeDelta(); }, [rect](Vec2 s) { rect->SetSizeDelta(s); }, endValue,
                    duration)
      .SetTarget(rect);
}

// Alpha is part of the colour written here, so a DOFade on the same graphic competes with it.
Tween DOColor(Graphic* graphic, Color endValue, float duration) {
  if (Refuse(graphic, "DOColor")) return {};
  return Tweens::To([graphic] { return graphic->GetColor(); }, [graphic](Color c) { graphic->SetColor(c); },
                    endValue, duration)
      .SetTarget(graphic);
}

Tween DOFade(Graphic* graphic, float endAlpha, float duration) {
  if (Refuse(graphic, "DOFade")) return {};
  return Tweens::To([graphic] { return graphic->GetColor().a; },
                    [graphic](float a) {
                      // The current colour is fetched on each step, not once at the start, so a
                      // change of red, green or blue during the fade is kept.
                      Color c = graphic->GetColor();
                      c.a = a;
                      graphic->SetColor(c);
                    },
                    endAlpha, duration)
      .SetTarget(graphic);
}

// An overshooting ease can leave Alpha outside 0 to 1. CanvasGroup::ApplyTo clamps it when the
// group is applied, so a stored 1.1 counts as 1.
Tween DOFade(CanvasGroup* group, float endAlpha, float duration) {
  if (Refuse(group, "DOFade")) return {};
  return Tweens::To([group] { return group->Alpha; }, [group](float a) { group->Alpha = a; }, endAlpha, duration)
      .SetTarget(group);
}

// Interpolation does not clamp: going from 0 to 1, an eased progress of 1.1 hands 1.1 to the
// scroll view's setter.
Tween DONormalizedPos(ScrollRect* scroll, Vec2 endValue, float duration) {
  if (Refuse(scroll, "DONormalizedPos")) return {};
  return Tweens::To([scroll] { return scroll->NormalizedPosition(); },
                    [scroll](Vec2 p) { scroll->SetNormalizedPosition(p); }, endValue, duration)
      .SetTarget(scroll);
}

Tween DOHorizontalNormalizedPos(ScrollRect* scroll, float endValue, float duration) {
  if (Refuse(scroll, "DOHorizontalNormalizedPos")) return {};
  return Tweens::To([scroll] { return scroll->HorizontalNormalizedPosition(); },
                    [scroll](float x) { scroll->SetHorizontalNormalizedPosition(x); }, endValue, duration)
      .SetTarget(scroll);
}

Tween DOVerticalNormalizedPos(ScrollRect* scroll, float endValue, float duration) {
  if (Refuse(scroll, "DOVerticalNormalizedPos")) return {};
  return Tweens::To([scroll] { return scroll->VerticalNormalizedPosition(); },
                    [scroll](float y) { scroll->SetVerticalNormalizedPosition(y); }, endValue, duration)
      .SetTarget(scroll);
}

}  // namespace platform
