#pragma once
// Carries a unit's attack to its target: the thrown item image whose arrival is the moment the
// hit lands. A launcher takes a thrown object for each attack (several may fly at once), flies
// it towards where the target stands when thrown, calls `onArrive`, and takes the object back.
// A launcher destroyed with its unit drops what is still in flight without calling it.
#include <functional>

namespace platform {
class Node;
}
namespace Vorlen::GameAssets {
class SpriteAsset;
}

namespace Vorlen::Core {

class IThrowingWeaponLauncher {
 public:
  virtual ~IThrowingWeaponLauncher() = default;
  // `sprite` null keeps the thrown object's current picture.
  virtual void Throw(platform::Node& target, const GameAssets::SpriteAsset* sprite, std::function<void()> onArrive) = 0;
};

}  // namespace Vorlen::Core
