#pragma once
// The abstract root agent of a scene: a scene singleton (WeakBehaviourSingleton) that, when it
// starts, resets the time scale to 1, applies its frame-rate target and initialises itself.
// Resetting the time scale matters after a scene change made under time scale 0: the new
// scene starts running. No concrete agent exists in the game yet.
#include "Engine/Interface/IInitialize.h"
#include "Engine/Util/SceneInitializer.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/util/AppServices.h"

namespace Tesk::Engine {

template <class T>
class SceneAgent : public Tools::WeakBehaviourSingleton<T>, public IInitialize {
 public:
  // Scene data: frames per second asked of the application when the agent starts.
  int _targetFrame = 60;

  // The scene's ready mark.
  SceneInitializer* Initializer() const { return _initializer.Get(); }
  void SetInitializer(SceneInitializer* initializer) { _initializer = initializer; }

  bool Initialized() const final { return _initialized; }
  void Initialize() override = 0;

 protected:
  SceneAgent() = default;

  void Start() override {
    platform::Time::SetTimeScale(1);
    platform::AppServices::SetTargetFrameRate(_targetFrame);
    Initialize();
  }

  void SetInitialized(bool value) { _initialized = value; }

 private:
  platform::Handle<SceneInitializer> _initializer;
  bool _initialized = false;
};

}  // namespace Tesk::Engine
