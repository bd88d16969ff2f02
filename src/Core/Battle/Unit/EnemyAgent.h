#pragma once
// A monster on the battle field. It wears the look of its visual type, shows its backpack when
// tapped, and turns berserk once when the emergency phase of the battle begins.
//
//   enabled / disabled   touch actions and the emergency-flag listener on / off
//   Initialize           as every agent; berserk off; mana gauge only for a unit with mana;
//                        look from the visual table; tap collider off (the battle turns it on)
//   touch released       while the interactable flag is true: the tap's world point (main
//                        camera) hits this monster's collider -> the enemy backpack view shows
//                        this monster
//   emergency flag set   berserk, once, while alive and the battle has started: every runner
//                        cools down 3 times as fast and rolls twice the damage range
//   hit notice           the base hit, then the damage sound event (also for an ignored hit)
//   death                the death sequence, then the death sound of its look, once
#include <string>

#include "Core/Battle/Unit/UnitAgent.h"
#include "Core/Battle/Unit/UnitVisual.h"
#include "Core/Character/MonsterEnums.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/anim/Animator.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Object.h"
#include "platform/scene2d/Collider2D.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/ui/InputAction.h"

namespace Vorlen::GameAssets {
class MonsterVisualAsset;
}

namespace Vorlen::Core {

class EnemyUnit;

class EnemyAgent : public UnitAgent {
 public:
  static constexpr int BerserkAccelerationFactor = 3;
  static constexpr int BerserkDamageFactor = 2;

  // Scene data.
  platform::Handle<platform::Collider2D> _collider;
  Tesk::Tools::RuntimeVariableBool* _isInteractable = nullptr;
  const GameAssets::MonsterVisualAsset* _monsterVisualAsset = nullptr;
  platform::Handle<platform::SkeletonAnimation> _skeletonAnimator;
  platform::Handle<platform::Animator> _animator;
  Tesk::Tools::RuntimeVariableBool* _isBattleStart = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isBattleEmergency = nullptr;
  // Holds the enemy backpack view (a component implementing IEnemyBackpackView).
  Tesk::Tools::RuntimeVariableComponent* _enemyBackpackVariable = nullptr;
  platform::Handle<platform::FeedbackPlayer> _berserkModeEffect;
  Tesk::Tools::GameEvent* _sfxDamageSound = nullptr;
  Tesk::Tools::SerializeDictionary<MonsterVisualType, std::string> _sfxDeathSound;
  // The override controllers the visual table names.
  AnimatorControllerTable _animatorControllers;
  // Optional: the body's picture, which takes the picture of the monster's look.
  platform::Handle<platform::SpriteRenderer> _bodyImage;
  platform::InputAction _touchPress{platform::InputControl::PrimaryPress};
  platform::InputAction _touchPosition{platform::InputControl::PrimaryPosition};

  // The agent's unit as a monster; null without one.
  EnemyUnit* Enemy() const;
  MonsterVisualType VisualType() const { return _visualType; }
  bool IsBerserkMode() const { return _isBerserkMode; }

  void Initialize(std::shared_ptr<Unit> unit, IGameBattleEvent* gameBattleEvent) override;
  void OnDeath() override;
  void OnDamaged(int damage, bool isCritical, ::UnitType attackerType) override;

  void EnableCollider(bool enable);
  void ActivateBerserkMode();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTouchReleased();

  MonsterVisualType _visualType = MonsterVisualType::None;
  bool _isBerserkMode = false;
  int _releaseListener = 0;
};

}  // namespace Vorlen::Core
