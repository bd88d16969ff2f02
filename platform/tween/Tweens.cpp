/*
 * Builds value tweens and hands each one to the shared manager before the caller gets the handle,
 * so chained settings act on a tween the manager already holds. The To overloads and DelayedCall
 * share one template. Killing and querying forward to the manager, which owns the list.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace platform::Tweens {
namespace {

template <class T>
Tween Start(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration) {
  auto core = std::make_shared<detail::ValueTween<T>>();
  core->Getter = std::move(getter);
  core->Setter = std::move(setter);
  core->End = endValue;
  // A negative or NaN duration becomes 0, since NaN > 0 is false.
  core->Duration = duration > 0 ? duration : 0;
  core->EaseKind = TweenManager::Instance().DefaultEase();
  // The manager's list shares ownership of the core, so callers may drop the returned handle.
  TweenManager::Instance().Add(core);
  return Tween(std::move(core));
}

}  // namespace

Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return Start<float>(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 endValue, float duration) {
  return Start<Vec2>(std::move(getter), std::move(setter), endValue, duration);
}
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
  return Start<Color>(std::move(getter), std::move(setter), endValue, duration);
}

Tween DelayedCall(float seconds, std::function<void()> fn, TimeKind clock) {
  // Without getter and setter the tween reads and writes nothing; only its duration and callback
  // count.
  Tween t = Start<float>(nullptr, nullptr, 0.f, seconds);
  t.SetEase(Ease::Linear).SetUpdate(clock).OnComplete(std::move(fn));
  return t;
}

int Kill(const Object* target, bool complete) { return TweenManager::Instance().Kill(target, complete); }
int KillAll(bool complete) { return TweenManager::Instance().KillAll(complete); }
bool IsTweening(const Object* target) { return TweenManager::Instance().IsTweening(target); }

}  // namespace platform::Tweens
