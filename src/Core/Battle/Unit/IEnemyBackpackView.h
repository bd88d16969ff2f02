#pragma once
// The overlay that shows a monster's backpack over the battle field (tapped, or in the preview
// before the battle starts). While it is shown game time stands still.
namespace platform {
class Node;
}

namespace Vorlen::Core {

class MonsterDataAsset;

class IEnemyBackpackView {
 public:
  virtual ~IEnemyBackpackView() = default;
  // Shows the monster's backpack beside the monster's node.
  virtual void ShowDisplay(const MonsterDataAsset& monster, platform::Node& monsterNode) = 0;
};

}  // namespace Vorlen::Core
