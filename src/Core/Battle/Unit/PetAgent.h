#pragma once
// A pet summoned by a pet item. It fights beside the player with the runner of the item that
// summoned it, and the pet-ability mastery (p %) raises its HP, healing, shield and damage.
//
//   enabled         summon feedback and the appear sound
//   Initialize      as every agent; then HP and maximum HP +⌈p / 100 × HP⌉ (shield unscaled);
//                   the look of its pet data (override controller and skeleton)
//   runners         only the summoning item's runner (the player's agent skips that item)
//   Attack          no thrown item: the hit resolves at once, damage +⌈p / 100 × damage⌉,
//                   shown as a pet's hit; then the attack sound
//   RestoreHp, IncreaseShield   raised by p %, for any sign
//   death           the death sequence, then the death sound, once
#include "Audio/AudioController.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "Core/Battle/Unit/UnitVisual.h"
#include "platform/anim/Animator.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Object.h"
#include "platform/scene2d/SpriteRenderer.h"

namespace Vorlen::GameAssets {
class VorlenDataAsset;
class PetTableAsset;
}  // namespace Vorlen::GameAssets

namespace Vorlen::Core {

class PetUnit;

// The three sounds of a pet, each played by its own controller's clip.
struct PetSfxEvent {
  platform::Handle<AudioController> Appear;
  platform::Handle<AudioController> Attack;
  platform::Handle<AudioController> Death;
};

class PetAgent : public UnitAgent {
 public:
  // Scene data.
  const GameAssets::VorlenDataAsset* _vorlenDataAsset = nullptr;
  const GameAssets::PetTableAsset* _petTableAsset = nullptr;
  platform::Handle<platform::SkeletonAnimation> _skeletonAnimator;
  platform::Handle<platform::Animator> _animator;
  platform::Handle<platform::FeedbackPlayer> _summonEvent;
  PetSfxEvent _sfxEvent;
  // The override controllers pet data names.
  AnimatorControllerTable _animatorControllers;
  // Optional: the body's picture, which takes the pet item's image.
  platform::Handle<platform::SpriteRenderer> _bodyImage;

  // The agent's unit as a pet; null without one (or for a unit of another kind).
  PetUnit* Pet() const;
  // The pet-ability mastery, percent.
  int PetAbilityValue() const;

  void Initialize(std::shared_ptr<Unit> unit, IGameBattleEvent* gameBattleEvent) override;
  void InitBattleItemEvent() override;
  void OnDeath() override;
  int RestoreHp(int value) override;
  int IncreaseShield(int value) override;
  void Attack(UnitAgent* defender, const DamageData& damageData) override;

 protected:
  void OnEnable() override;
};

}  // namespace Vorlen::Core
