#pragma once
// One monster icon of the result popup's loss screen: the monster's picture; a tap shows that
// monster's backpack in the enemy backpack overlay (the overlay closes at once, having no
// monster on the field to jump back to).
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace Vorlen::Core {

class PopupBattleResultEnemyIcon : public platform::Component {
 public:
  // Scene data.
  const GameAssets::MonsterVisualAsset* _monsterVisualAsset = nullptr;
  platform::Handle<platform::Image> _icon;
  // Holds the enemy backpack overlay (a component implementing IEnemyBackpackView).
  Tesk::Tools::RuntimeVariableComponent* _displayEnemyBackpack = nullptr;

  // The monster shown; its look's picture on the icon (none for a look the table lacks).
  void SetEnemyInfo(const MonsterDataAsset* enemy);
  const MonsterDataAsset* Enemy() const { return _enemy; }
  // Bound to the icon: opens the overlay for the monster.
  void OnClick();
  void Refresh() {}

 private:
  const MonsterDataAsset* _enemy = nullptr;
};

}  // namespace Vorlen::Core
