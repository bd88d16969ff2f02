#pragma once
// The overlay that shows a monster's backpack over the battle: opened by a tap on a monster, by
// the battle's preview of each monster, and by a monster icon of the result popup. While it is
// shown (its closing animation included) the game is paused through a pause hold of its own, so
// another pause (the settings popup) and this one never release each other.
//
//   ShowDisplay(monster, target)   the tooltip closes; with a monster and the overlay hidden:
//                                  the board shows a new backpack from the monster's layout,
//                                  the picture its look, and the panel opens (game paused)
//   HideDisplay()                  ignored while closing; the tooltip closes; without a target
//                                  the panel closes at once; with one, _hideEvent runs and the
//                                  panel shrinks to 0.05 while it jumps (one arc, _jumpPower
//                                  high) to the target's point on screen over _duration s of
//                                  real time, then closes (the pause ends)
//
// Closing puts the panel back where and as large as it rests, so the next opening shows it in
// place. While enabled the overlay is published through _variableObject; disabled, it lets go of
// its target and unpublishes itself, and an overlay still open closes at once: a pause must not
// outlive the overlay that took it.
#include <memory>
#include <optional>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackAgent.h"
#include "Core/Battle/Unit/IEnemyBackpackView.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "StateChannels/InspectorEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class GameBattleEnemyBackpackView : public platform::Component, public IEnemyBackpackView {
 public:
  // Scene data.
  const GameAssets::MonsterVisualAsset* _monsterVisualAsset = nullptr;
  platform::Handle<platform::Node> _view;
  platform::Handle<BackpackAgent> _backpackAgent;
  Tesk::Tools::RuntimeVariableComponent* _variableObject = nullptr;
  platform::Handle<platform::Image> _monsterImage;
  GameEventVorlenItemAgent* _showStatusItemViewEvent = nullptr;
  // Height of the closing jump, in screen units, and the closing animation's length in seconds.
  int _jumpPower = 500;
  float _duration = 0.3f;
  Tesk::Tools::InspectorEvent<> _hideEvent;

  void ShowDisplay(const MonsterDataAsset* enemy, platform::Node* target) override;
  void HideDisplay() override;
  bool IsDisplay() const override { return _isDisplay; }
  // Whether the closing animation is running.
  bool IsClosing() const { return !_isCompletedTweenEvent; }
  // The backpack on the board, or null before the first opening.
  const Backpack* ShownBackpack() const { return _backpack.get(); }
  // True while this overlay holds the game paused.
  bool IsPausing() const { return _pause.has_value(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void DisplayViewEvent(bool isDisplay);
  void CloseTooltip();

  platform::Handle<platform::Node> _target;
  bool _isDisplay = false;
  bool _isCompletedTweenEvent = true;
  std::unique_ptr<Backpack> _backpack;
  std::optional<platform::PauseHold> _pause;
  platform::Tween _scaleTween;
  platform::Tween _jumpTween;
  // Where the panel rests, put back after the closing jump.
  std::optional<platform::Vec2> _restingPosition;
};

}  // namespace Vorlen::Core
