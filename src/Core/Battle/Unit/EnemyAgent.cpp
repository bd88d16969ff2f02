/*
 * Adds a monster's own behaviour around the base agent: Initialize, OnDamaged and OnDeath run the
 * UnitAgent step and then do their part. Initialize stores the visual type, which later picks the
 * death sound. While enabled, the agent also reacts to touch releases and to the emergency flag,
 * and both handlers check the shared runtime flags themselves before they act.
 */
#include "Core/Battle/Unit/EnemyAgent.h"

#include "Audio/AudioController.h"
#include "Core/Battle/Unit/EnemyUnit.h"
#include "Core/Battle/Unit/IEnemyBackpackView.h"
#include "Core/Battle/Unit/IUnitStatusView.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "CustomSO/SpriteAsset.h"
#include "platform/scene2d/Camera.h"
#include "platform/scene2d/Physics2D.h"

namespace Vorlen::Core {
namespace {

using BerserkListener = Tesk::Tools::Listener<>;

}  // namespace

// The cast also gives null for a unit that is not an EnemyUnit, so callers test the result.
EnemyUnit* EnemyAgent::Enemy() const { return dynamic_cast<EnemyUnit*>(GetUnit()); }

void EnemyAgent::OnEnable() {
  _touchPress.Enable();
  _touchPosition.Enable();
  // The lambda holds a bare `this`, so the returned id is kept for OnDisable to remove exactly
  // this listener.
  _releaseListener = _touchPress.Canceled.AddListener([this](const platform::InputAction::CallbackContext&) { OnTouchReleased(); });
  if (_isBattleEmergency != nullptr) _isBattleEmergency->AddListener(BerserkListener::Of<&EnemyAgent::ActivateBerserkMode>(this));
}

void EnemyAgent::OnDisable() {
  _touchPress.Canceled.RemoveListener(_releaseListener);
  _releaseListener = 0;
  _touchPress.Disable();
  _touchPosition.Disable();
  if (_isBattleEmergency != nullptr) _isBattleEmergency->RemoveListener(BerserkListener::Of<&EnemyAgent::ActivateBerserkMode>(this));
}

void EnemyAgent::Initialize(std::shared_ptr<Unit> unit, IGameBattleEvent* gameBattleEvent) {
  UnitAgent::Initialize(std::move(unit), gameBattleEvent);
  _isBerserkMode = false;
  // `unit` was moved into the base call and is empty by now, so the monster is read back through
  // GetUnit.
  const Unit* monster = GetUnit();
  if (IUnitStatusView* status = _unitStatusUIView.Get()) status->ActiveManaGaugeView(monster != nullptr && monster->Mana() > 0);
  const EnemyUnit* enemy = Enemy();
  _visualType = enemy != nullptr && enemy->DataAsset != nullptr ? enemy->DataAsset->VisualType : MonsterVisualType::None;
  EnableCollider(false);
  // A look the table lacks keeps the body as the template made it.
  const GameAssets::MonsterVisualData* visual = _monsterVisualAsset != nullptr ? _monsterVisualAsset->Find(_visualType) : nullptr;
  if (visual == nullptr) return;
  ApplyUnitVisual(_animator.Get(), _skeletonAnimator.Get(), _animatorControllers, visual->Animator, visual->SkeletalAnimationData);
  platform::SpriteRenderer* body = _bodyImage.Get();
  if (body != nullptr && visual->Sprite != nullptr) body->Sprite = &visual->Sprite->Sprite();
}

void EnemyAgent::EnableCollider(bool enable) {
  if (platform::Collider2D* collider = _collider.Get()) collider->SetEnabled(enable);
}

void EnemyAgent::OnTouchReleased() {
  if (_isInteractable == nullptr || !_isInteractable->Value()) return;
  platform::Collider2D* collider = _collider.Get();
  const platform::Camera* camera = platform::Camera::Main();
  if (collider == nullptr || camera == nullptr) return;
  const platform::Vec2 world = camera->ScreenToWorldPoint(_touchPosition.ReadValue<platform::Vec2>());
  // Each enabled monster hears the same release, so only the one whose own collider the ray
  // reports goes on.
  if (platform::Physics2D::Raycast(world).Collider != collider) return;
  // A monster released from the field (or never given one) has no backpack to show.
  const EnemyUnit* enemy = Enemy();
  if (enemy == nullptr || enemy->DataAsset == nullptr || _enemyBackpackVariable == nullptr) return;
  if (auto* view = dynamic_cast<IEnemyBackpackView*>(_enemyBackpackVariable->Value().Get())) view->ShowDisplay(enemy->DataAsset, &GetNode());
}

void EnemyAgent::ActivateBerserkMode() {
  // A call turned away by these checks leaves the flag unset, so a later signal can still start
  // berserk mode.
  if (_isBerserkMode || !IsAlive()) return;
  if (_isBattleStart == nullptr || !_isBattleStart->Value()) return;
  // The listener gets no argument, so the flag is read here; a change to false does nothing.
  if (_isBattleEmergency == nullptr || !_isBattleEmergency->Value()) return;
  _isBerserkMode = true;
  // The factors multiply the runners' present values: a ratio of 1 becomes 3 and a range of 4 to 6
  // becomes 8 to 12. A second pass would give 9 and 16 to 24, which _isBerserkMode prevents.
  for (const std::shared_ptr<BattleItemEvent>& itemEvent : ItemEvents) {
    itemEvent->SetAccelerationRatio(itemEvent->AccelerationRatio * BerserkAccelerationFactor);
    itemEvent->SetLowDamage(itemEvent->LowDamage * BerserkDamageFactor);
    itemEvent->SetHighDamage(itemEvent->HighDamage * BerserkDamageFactor);
  }
  if (platform::FeedbackPlayer* effect = _berserkModeEffect.Get()) effect->Play();
}

void EnemyAgent::OnDamaged(int damage, bool isCritical, ::UnitType attackerType) {
  UnitAgent::OnDamaged(damage, isCritical, attackerType);
  if (_sfxDamageSound != nullptr) _sfxDamageSound->RaiseEvent();
}

void EnemyAgent::OnDeath() {
  // Read before the base call, which begins the death sequence; afterwards a first death could not
  // be told from a repeated one.
  const bool first = !IsDeathStarted();
  UnitAgent::OnDeath();
  if (!first) return;
  // Uses the stored look rather than the unit's asset. A look without an entry, or with an empty
  // name, dies silently.
  const std::string* sound = _sfxDeathSound.Find(_visualType);
  AudioController* audio = _audioController.Get();
  if (sound != nullptr && !sound->empty() && audio != nullptr) audio->PlaySfxAudioClip(*sound);
}

}  // namespace Vorlen::Core
