#pragma once
// Starting value tweens and acting on tweens by target.
//
//   Tweens::To([&] { return _range; }, [&](float v) { SetRange(v); }, 1.f, 0.5f)
//       .SetEase(_fadeEase).SetTarget(this);
//   Tweens::Kill(button);           // every tween of that target, without completing
//
// A value tween without a target runs until it ends, whatever its getter and setter capture;
// give it the object they reach into with SetTarget, so it ends when that object is destroyed.
#include <functional>

#include "platform/core/Scheduler.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/util/Math.h"

namespace platform::Tweens {

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);

// Calls fn once after the given seconds, as a tween: it can be killed, awaited and put in a
// sequence like any other.
Tween DelayedCall(float seconds, std::function<void()> fn, TimeKind clock = TimeKind::Scaled);

// Kills every tween whose target is the object (those inside sequences go with their sequence).
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);

}  // namespace platform::Tweens
