/*
 * Puts a monster's picture on the icon and keeps the monster in _enemy, so that a tap can hand it
 * to the overlay.
 */
#include "Core/Popup/PopupBattleResultEnemyIcon.h"

#include "Core/Battle/Unit/IEnemyBackpackView.h"

namespace Vorlen::Core {

void PopupBattleResultEnemyIcon::SetEnemyInfo(const MonsterDataAsset* enemy) {
  _enemy = enemy;
  platform::Image* icon = _icon.Get();
  if (icon == nullptr) return;
  // Without a monster, a table or a matching look this is null, and the icon's previous sprite is
  // cleared.
  const GameAssets::MonsterVisualData* visual =
      enemy != nullptr && _monsterVisualAsset != nullptr ? _monsterVisualAsset->Find(enemy->VisualType) : nullptr;
  icon->SetSprite(visual != nullptr && visual->Sprite != nullptr ? &visual->Sprite->Sprite() : nullptr);
}

void PopupBattleResultEnemyIcon::OnClick() {
  if (_displayEnemyBackpack == nullptr) return;
  if (auto* view = dynamic_cast<IEnemyBackpackView*>(_displayEnemyBackpack->Value().Get()))
    view->ShowDisplay(_enemy, nullptr);
}

}  // namespace Vorlen::Core
