/*
 * Forwards the calls made on a tween handle to the core that all copies of the handle share.
 * Setters reach the core through Editable, which gives null for an empty handle or a killed tween,
 * so a chained call then changes nothing and still returns the handle. Control calls first turn
 * away a tween that a sequence drives. Waiting polls the core's Done flag, which both completion
 * and a kill set.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/ValueTween.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// A tween inside a sequence runs on the sequence's clock; controlling it alone would tear the
// sequence's timeline, so such calls are refused.
bool RefuseNested(const detail::TweenCore* core, const char* what) {
  if (core == nullptr || !core->Nested) return false;
  Log::Warning(std::string("Tween: ") + what + " ignored on a tween inside a sequence; control the sequence");
  return true;
}

// The wait is built as a local before the co_await: g++ 12 destroys a capturing temporary
// inside a co_await expression twice.
Task<> WaitForDone(std::shared_ptr<bool> done, CancellationToken token) {
  // An empty handle has no flag, and a finished tween's flag is already set; neither suspends the
  // caller.
  if (!done || *done) co_return;
  WaitAwaiter wait = WaitUntil([done] { return *done; }, std::move(token));
  co_await wait;
}

}  // namespace

detail::TweenCore* Tween::Editable() const { return _core && _core->Active ? _core.get() : nullptr; }

Tween& Tween::SetDelay(float seconds) {
  // Negative input and NaN both fail the comparison and become 0.
  if (auto* c = Editable()) c->Delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* c = Editable()) {
    c->EaseKind = ease;
    // A curve wins over EaseKind when progress is computed, so a leftover curve would hide the new
    // ease.
    c->Curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (auto* c = Editable()) c->Curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto* c = Editable()) {
    // Any negative count means forever and 0 means once: -5 is stored as -1, 0 as 1, 3 as 3.
    c->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c->Loop = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(TimeKind clock) {
  if (auto* c = Editable()) c->Clock = clock;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* c = Editable()) c->AutoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (auto* c = Editable()) {
    c->Target = Handle<Object>(target);
    // Kept apart from the handle because a destroyed target and no target both leave it testing
    // false, yet only the first must end the tween.
    c->HasTarget = target != nullptr;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  auto* c = Editable();
  if (c == nullptr) return *this;
  // Relative belongs to the typed value tweens, not to the shared core, so the concrete type has
  // to be found first.
  if (auto* f = dynamic_cast<detail::ValueTween<float>*>(c)) f->Relative = relative;
  else if (auto* v = dynamic_cast<detail::ValueTween<Vec2>*>(c)) v->Relative = relative;
  else Log::Warning("Tween: SetRelative applies to float and Vec2 value tweens only");
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto* c = Editable()) c->OnStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto* c = Editable()) c->OnUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto* c = Editable()) c->OnStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto* c = Editable()) c->OnComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto* c = Editable()) c->OnKill = std::move(fn);
  return *this;
}

// Each control call holds its own reference: a callback it fires may drop the last handle.
void Tween::Kill(bool complete) {
  auto core = _core;
  if (!core || RefuseNested(core.get(), "Kill")) return;
  core->Kill(complete);
}

void Tween::Complete() {
  auto core = _core;
  if (!core || RefuseNested(core.get(), "Complete")) return;
  core->Finish();
}

void Tween::Pause() {
  // Advance returns at once while Playing is false, so the position and any elapsed delay are
  // kept.
  if (_core && !RefuseNested(_core.get(), "Pause") && _core->Active) _core->Playing = false;
}

void Tween::Play() {
  // A completed tween stays at its end, since Advance also stops on Complete; only Restart runs it
  // again.
  if (_core && !RefuseNested(_core.get(), "Play") && _core->Active) _core->Playing = true;
}

void Tween::Restart() {
  auto core = _core;
  if (!core || RefuseNested(core.get(), "Restart")) return;
  core->Restart();
}

Task<> Tween::AsTask(CancellationToken token) const {
  return WaitForDone(_core ? _core->Done : nullptr, std::move(token));
}

WaitAwaiter Tween::operator co_await() const {
  // Captures the flag rather than the core: Restart swaps in a new flag once the old one is set,
  // so this wait still sees its own run end.
  std::shared_ptr<bool> done = _core ? _core->Done : nullptr;
  return WaitUntil([done] { return !done || *done; });
}

}  // namespace platform
