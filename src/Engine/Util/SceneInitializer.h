#pragma once
// The ready mark of a scene. A scene change waits for it (at most 3 s) after loading its target
// scene, so the loading screen stays up until the new scene has set itself up. It is found on
// the first root object of its scene tagged "SceneInitializer".
//
// Every scene builder creates one (AddToScene) and marks it ready once its set-up is done; a
// scene whose set-up is its builder alone marks it at the builder's end.
#include "platform/core/Component.h"

namespace platform {
class Scene;
}

namespace Tesk::Engine {

class SceneInitializer : public platform::Component {
 public:
  static constexpr const char* Tag = "SceneInitializer";

  // A new root object of the scene, tagged and carrying the mark, not yet ready.
  static SceneInitializer& AddToScene(platform::Scene& scene);

  bool IsInitialized() const { return _isInitialized; }
  void SetIsInitialized(bool value) { _isInitialized = value; }
  void SetInitialize(bool value) { _isInitialized = value; }

 private:
  bool _isInitialized = false;
};

}  // namespace Tesk::Engine
