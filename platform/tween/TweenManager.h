#pragma once
// Runs every tween once per frame, in the frame loop's tween phase (after LateUpdate, before
// the end-of-frame destroys), in the order they were created.
//
// The manager installs its frame hook on the current Runtime by itself the first time a tween
// is created (Install does it ahead of time). When that Runtime ends, its hooks go and every
// tween still running ends quietly with it, so a test's next Runtime starts from none.
//
// A pass walks the tweens that existed when it began; tweens created during the pass (by a
// callback) first move in the next one. Killed tweens are skipped and dropped after the pass,
// so callbacks may start and kill tweens freely.
#include <memory>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenCore.h"

namespace platform {

class Runtime;
class Object;

class TweenManager {
 public:
  static TweenManager& Instance();
  // Hooks the manager into a runtime's tween phase; calling it again is harmless.
  static void Install(Runtime& runtime);

  void Add(std::shared_ptr<detail::TweenCore> core);
  // One pass: scaled tweens advance by delta, real-time ones by unscaledDelta (seconds).
  void Update(float delta, float unscaledDelta);

  // Kills every tween whose target is the object; returns how many.
  int Kill(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  // Ends every tween without callbacks (the runtime is going away).
  void Clear();

  bool IsTweening(const Object* target) const;
  // Tweens alive and driven by the manager (tweens inside sequences are not counted).
  int ActiveCount() const;

  // The ease value tweens and shortcuts start with; sequences start linear.
  Ease DefaultEase() const { return _defaultEase; }
  void SetDefaultEase(Ease ease) { _defaultEase = ease; }

 private:
  friend struct TweenHookGuard;
  void Compact();
  void OnHookRemoved();

  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;
  int _walkDepth = 0;
  bool _installed = false;
  Ease _defaultEase = Ease::OutQuad;
};

}  // namespace platform
