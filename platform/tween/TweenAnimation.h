#pragma once
// A tween set up by the scene and played by its node's activation: what an editor's tween
// component does. The scene builder gives it a function that makes the tween (any tween or
// sequence, made the first time it plays); each time the component is enabled it plays again
// from the start.
//
//   auto& anim = text->AddComponent<TweenAnimation>();
//   anim.Create = [](Node& n) { return DOLocalMoveY(&n, 1.5f, 0.6f); };
//   anim.OnComplete = [&pool, text] { pool.Release(text); };
//
// The tween never kills itself on completion (so it can play again); disabling the component
// pauses it and destroying the component kills it.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"

namespace platform {

class TweenAnimation : public Component {
 public:
  std::function<Tween(Node&)> Create;
  // Plays from the start each time the component is enabled.
  bool AutoPlay = true;
  // Makes a fresh tween for every restart, so start values are read again (for an object that
  // was moved between plays); otherwise a restart returns to the values read the first time.
  bool RecaptureOnRestart = false;
  // Called each time the animation completes.
  std::function<void()> OnComplete;

  // Starts (making the tween if needed) or resumes.
  void Play();
  // From the start, playing.
  void Restart();
  void Pause();
  // Jumps to the end; OnComplete runs.
  void Complete();
  void Kill();

  bool IsPlaying() const { return _tween.IsPlaying(); }
  const Tween& GetTween() const { return _tween; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // True when a live tween exists after the call.
  bool Ensure();

  Tween _tween;
};

}  // namespace platform
