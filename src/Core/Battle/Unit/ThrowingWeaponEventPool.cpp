/*
 * Hands out pooled throw objects and takes them back through an end callback wired in at creation,
 * while a counter tracks the throws still out.
 */
#include "Core/Battle/Unit/ThrowingWeaponEventPool.h"

#include "CustomSO/SpriteAsset.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

ThrowingWeaponEvent* ThrowingWeaponEventPool::CreateSceneNode() {
  ThrowingWeaponEvent* weapon = ComponentObjectPool<ThrowingWeaponEvent>::CreateSceneNode();
  platform::Handle<ThrowingWeaponEventPool> pool(this);
  platform::Handle<ThrowingWeaponEvent> self(weapon);
  // Set once per object and kept across reuses. Handles are captured because the pool or the
  // object may be gone when a throw ends.
  weapon->OnThrowEnd = [pool, self] {
    ThrowingWeaponEvent* ended = self.Get();
    if (ended == nullptr) return;
    ThrowingWeaponEventPool* owner = pool.Get();
    if (owner == nullptr || owner->IsDestroyed()) {
      platform::Destroy(&ended->GetNode());
      return;
    }
    --owner->_inFlight;
    owner->ObjectPool().Release(ended);
  };
  return weapon;
}

void ThrowingWeaponEventPool::Throw(platform::Node& target, const GameAssets::SpriteAsset* sprite, std::function<void()> onArrive) {
  ThrowingWeaponEvent* weapon = ObjectPool().Get();
  ++_inFlight;
  weapon->OnThrowingWeaponEvent(target, sprite != nullptr ? &sprite->Sprite() : nullptr, std::move(onArrive));
}

}  // namespace Vorlen::Core
