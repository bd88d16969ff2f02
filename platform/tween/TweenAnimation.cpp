#include "platform/tween/TweenAnimation.h"

#include "platform/util/Log.h"

namespace platform {

bool TweenAnimation::Ensure() {
  if (_tween.IsActive()) return true;
  if (!Create) {
    Log::Warning("TweenAnimation on " + GetNode().Name() + " has nothing to create; it does not play");
    return false;
  }
  _tween = Create(GetNode());
  if (!_tween.IsActive()) return false;
  // The completion is relayed through a handle: the tween may outlive this component for the
  // rest of a frame, and must not call into it once it is gone.
  Handle<TweenAnimation> self(this);
  _tween.SetAutoKill(false).OnComplete([self] {
    if (self && self->OnComplete) {
      auto fn = self->OnComplete;  // the callback may replace itself
      fn();
    }
  });
  return true;
}

void TweenAnimation::Play() {
  if (_tween.IsActive()) {
    if (_tween.IsComplete()) _tween.Restart();
    else _tween.Play();
    return;
  }
  Ensure();
}

void TweenAnimation::Restart() {
  if (RecaptureOnRestart) Kill();
  if (_tween.IsActive()) {
    _tween.Restart();
    return;
  }
  Ensure();
}

void TweenAnimation::Pause() { _tween.Pause(); }
void TweenAnimation::Complete() { _tween.Complete(); }

void TweenAnimation::Kill() {
  _tween.Kill();
  _tween = {};
}

void TweenAnimation::OnEnable() {
  if (AutoPlay) Restart();
}

void TweenAnimation::OnDisable() { Pause(); }

void TweenAnimation::OnDestroy() { Kill(); }

}  // namespace platform
