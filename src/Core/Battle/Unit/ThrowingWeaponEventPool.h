#pragma once
// The thrown items of one unit agent: a pool of ThrowingWeaponEvent under the agent's own node,
// so every throw starts at its thrower. Each attack takes an object, throws it, and the object
// comes back once its throw has ended, landed or not; several may fly at once.
//
// Lifetimes: the objects are children of the pool's node, so a thrower destroyed with its side
// takes its throws in flight along; their hits never land and nothing is left behind. A hit
// whose target is gone when it arrives is the agent's to drop (UnitAgent); the object still
// comes back.
#include <functional>

#include "Core/Battle/Unit/IThrowingWeaponLauncher.h"
#include "Core/Battle/Unit/ThrowingWeaponEvent.h"
#include "Engine/ObjectPool/ComponentObjectPool.h"

namespace Vorlen::Core {

class ThrowingWeaponEventPool : public Tesk::Engine::ComponentObjectPool<ThrowingWeaponEvent>, public IThrowingWeaponLauncher {
 public:
  void Throw(platform::Node& target, const GameAssets::SpriteAsset* sprite, std::function<void()> onArrive) override;

  // Objects thrown and not yet back.
  int InFlightCount() const { return _inFlight; }

 protected:
  ThrowingWeaponEvent* CreateSceneNode() override;

 private:
  int _inFlight = 0;
};

}  // namespace Vorlen::Core
