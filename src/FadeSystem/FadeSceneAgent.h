#pragma once
// Changes scene behind a fade: covers the screen, loads the scene alone, uncovers it. The agent
// and its image live on an object kept across scene loads (KeepOnSceneLoad), since the uncover
// runs in the new scene. A scene singleton: FadeSceneAgent::Instance().
//
//   LoadScene(scene)   starts FadeScene and returns at once; nothing guards a second call
//   FadeScene(scene)   FadeIn, load the scene alone, FadeOut
//   FadeIn()           range 0 at once, then a tween to 1 over _fadeInTime
//   FadeOut()          range 1 at once, then a tween to 0 over _fadeOutTime (the last step
//                      switches the image off)
//
// Scenes are loaded by name here (this engine's scenes are named, not numbered). The tweens run
// on game time, so a time scale of 0 holds a fade where it is. A fade whose image is destroyed
// ends at once; the steps touch neither the agent nor the image after they are gone.
#include "FadeSystem/FadeImage.h"
#include "Engine/Util/SceneObject.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/tween/Ease.h"

namespace Tesk::Core::Globals {

class FadeSceneAgent : public Tools::WeakBehaviourSingleton<FadeSceneAgent> {
 public:
  // Scene data; durations in seconds.
  platform::Handle<Tools::FadeImage> _fadeImage;
  float _fadeInTime = 0.5f;
  float _fadeOutTime = 0.5f;
  platform::Ease _fadeEase = platform::Ease::Linear;

  void LoadScene(const Engine::SceneObject& scene);
  platform::Task<> FadeScene(const Engine::SceneObject& scene);
  platform::Task<> FadeIn();
  platform::Task<> FadeOut();
};

}  // namespace Tesk::Core::Globals
