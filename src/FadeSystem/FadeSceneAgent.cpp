/*
 * Runs fades as coroutines built on one helper, Sweep, which snaps the range to a start value and
 * then tweens it to an end value. FadeIn and FadeOut call it with the agent's own settings.
 * FadeScene copies those settings and the scene's name into RunFadeScene, which waits for each
 * stage before starting the next.
 */
#include "FadeSystem/FadeSceneAgent.h"

#include <string>

#include "platform/core/SceneManager.h"
#include "platform/tween/Tweens.h"

namespace Tesk::Core::Globals {

namespace {

using ImageHandle = platform::Handle<Tools::FadeImage>;

// What one fade needs, copied from the agent, so a fade outlives it.
struct FadeSteps {
  ImageHandle Image;
  float InTime = 0;
  float OutTime = 0;
  platform::Ease Curve = platform::Ease::Linear;
};

platform::Task<> Sweep(ImageHandle image, float from, float to, float duration, platform::Ease ease) {
  Tools::FadeImage* target = image.Get();
  if (target == nullptr) co_return;
  target->SetRange(from);
  // The handle is tested at each access, since the image can be destroyed midway; a lost image
  // reads as 0.
  auto get = [image] { return image ? image->Range() : 0.f; };
  auto set = [image](float range) {
    if (image) image->SetRange(range);
  };
  platform::Tween tween = platform::Tweens::To(get, set, to, duration).SetEase(ease).SetTarget(target);
  co_await tween;
}

// Parameters are taken by value because a coroutine stores reference parameters as references,
// which could dangle after its first wait.
platform::Task<> RunFadeScene(FadeSteps steps, std::string sceneName) {
  platform::Task<> cover = Sweep(steps.Image, 0, 1, steps.InTime, steps.Curve);
  co_await cover;
  platform::AsyncOperation load = platform::SceneManager::LoadSceneAsync(sceneName, platform::LoadSceneMode::Single);
  co_await load;
  platform::Task<> uncover = Sweep(steps.Image, 1, 0, steps.OutTime, steps.Curve);
  co_await uncover;
}

}  // namespace

platform::Task<> FadeSceneAgent::FadeIn() { return Sweep(_fadeImage, 0, 1, _fadeInTime, _fadeEase); }

platform::Task<> FadeSceneAgent::FadeOut() { return Sweep(_fadeImage, 1, 0, _fadeOutTime, _fadeEase); }

platform::Task<> FadeSceneAgent::FadeScene(const Engine::SceneObject& scene) {
  return RunFadeScene(FadeSteps{_fadeImage, _fadeInTime, _fadeOutTime, _fadeEase}, scene.SceneName());
}

void FadeSceneAgent::LoadScene(const Engine::SceneObject& scene) { platform::Forget(FadeScene(scene)); }

}  // namespace Tesk::Core::Globals
