/*
 * Keeps the list of running tweens and advances them from a frame hook, which the first Add
 * installs if a runtime exists. Callbacks may add or kill tweens in the middle of a pass, so each
 * pass raises _walkDepth, walks by index up to the size it began with, and leaves removal to
 * Compact once the outermost pass is over. When the hook is destroyed, its guard ends the
 * remaining tweens silently.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace platform {

// Lives inside the frame hook's closure: the Runtime destroys its hooks when it ends, and
// this guard's destructor tells the manager that its hook is gone.
struct TweenHookGuard {
  TweenHookGuard() = default;
  TweenHookGuard(const TweenHookGuard&) = delete;
  TweenHookGuard& operator=(const TweenHookGuard&) = delete;
  ~TweenHookGuard() { TweenManager::Instance().OnHookRemoved(); }
};

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Install(Runtime& runtime) {
  TweenManager& m = Instance();
  // A second hook would advance every tween twice per frame.
  if (m._installed) return;
  m._installed = true;
  // Copies of the closure share one guard, so the destructor runs once, when the last copy goes.
  auto guard = std::make_shared<TweenHookGuard>();
  runtime.AddHook(FramePhase::Tweens, [guard] {
    TweenManager::Instance().Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
  });
}

void TweenManager::OnHookRemoved() {
  // Lets a later Add install a hook on the next runtime.
  _installed = false;
  Clear();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  // With no current runtime the tween is still listed, but stands still until a hook is installed.
  if (!_installed)
    if (Runtime* runtime = Runtime::Current()) Install(*runtime);
  _tweens.push_back(std::move(core));
}

void TweenManager::Update(float delta, float unscaledDelta) {
  ++_walkDepth;
  // Tweens added during the pass lie beyond this count and get their first step in the next one.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy: callbacks may add tweens (moving the vector) or drop the last handle.
    std::shared_ptr<detail::TweenCore> core = _tweens[i];
    if (!core->Active || core->Nested) continue;
    if (!core->TargetAlive()) {
      core->KillSilently();
      continue;
    }
    core->Advance(core->Clock == TimeKind::Scaled ? delta : unscaledDelta);
  }
  --_walkDepth;
  Compact();
}

int TweenManager::Kill(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  int killed = 0;
  ++_walkDepth;
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> core = _tweens[i];
    // Tweens inside a sequence are skipped even if they animate this target; a sequence matches
    // only by its own target.
    if (!core->Active || core->Nested || !core->HasTarget || core->Target.RawPointer() != target) continue;
    core->Kill(complete);
    ++killed;
  }
  --_walkDepth;
  Compact();
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  ++_walkDepth;
  // A tween started by a callback of this pass lies past the count and survives.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenCore> core = _tweens[i];
    if (!core->Active || core->Nested) continue;
    core->Kill(complete);
    ++killed;
  }
  --_walkDepth;
  Compact();
  return killed;
}

void TweenManager::Clear() {
  if (_walkDepth > 0) {
    // Mid-pass the list must keep its length; the pass drops the ended tweens when it ends.
    for (auto& core : _tweens) core->KillSilently();
    return;
  }
  std::vector<std::shared_ptr<detail::TweenCore>> tweens;
  // Ending a tween destroys its captures, which may call back into the manager; with the list
  // moved out, that cannot disturb the loop.
  tweens.swap(_tweens);
  for (auto& core : tweens) core->KillSilently();
}

bool TweenManager::IsTweening(const Object* target) const {
  if (target == nullptr) return false;
  return std::any_of(_tweens.begin(), _tweens.end(), [target](const auto& core) {
    // Active covers paused tweens and completed ones kept without auto-kill.
    return core->Active && !core->Nested && core->HasTarget && core->Target.RawPointer() == target;
  });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                        [](const auto& core) { return core->Active && !core->Nested; }));
}

void TweenManager::Compact() {
  // A Kill called from a callback inside Update drops the depth from 2 to 1 and stops here;
  // erasing then would shift the entries Update is still indexing.
  if (_walkDepth > 0) return;
  std::erase_if(_tweens, [](const auto& core) { return !core->Active || core->Nested; });
}

}  // namespace platform
