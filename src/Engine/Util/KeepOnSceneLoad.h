#pragma once
// Keeps its scene object (the root of its hierarchy) alive across scene loads, from the moment
// it wakes: a fade that must finish in the next scene, a manager shared by every scene.
#include "platform/core/Component.h"

namespace Tesk::Engine {

class KeepOnSceneLoad : public platform::Component {
 protected:
  void Awake() override;
};

}  // namespace Tesk::Engine
