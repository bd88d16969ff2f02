#pragma once
// The overlay that shows a monster's backpack over the battle field (tapped, in the preview
// before the battle starts, or from a monster icon of the result popup). While it is shown game
// time stands still.
namespace platform {
class Node;
}

namespace Vorlen::Core {

class MonsterDataAsset;

class IEnemyBackpackView {
 public:
  virtual ~IEnemyBackpackView() = default;
  // Shows the monster's backpack; the overlay closes towards `target` (the monster's node), or
  // at once when there is none. No monster, or an overlay already shown, shows nothing new.
  virtual void ShowDisplay(const MonsterDataAsset* monster, platform::Node* target) = 0;
  // Closes the overlay (with its closing animation when it has a target).
  virtual void HideDisplay() = 0;
  // Whether the overlay is shown, its closing animation included.
  virtual bool IsDisplay() const = 0;
};

}  // namespace Vorlen::Core
