#include "Core/UI/GameBattleEnemyBackpackView.h"

#include "Core/Character/MonsterDataAsset.h"
#include "platform/scene2d/Camera.h"
#include "platform/tween/NodeTweens.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

namespace {

// How small the panel shrinks as it jumps back to its monster.
constexpr float ClosedScale = 0.05f;

}  // namespace

void GameBattleEnemyBackpackView::OnEnable() {
  if (_variableObject != nullptr) _variableObject->SetValue(platform::Handle<platform::Component>(this));
}

void GameBattleEnemyBackpackView::OnDisable() {
  _target = nullptr;
  if (_variableObject != nullptr && _variableObject->Value().Get() == this) _variableObject->SetValue({});
  _scaleTween.Kill();
  _jumpTween.Kill();
  _isCompletedTweenEvent = true;
  if (_isDisplay) DisplayViewEvent(false);
}

void GameBattleEnemyBackpackView::OnDestroy() {
  // The board keeps a plain pointer to the backpack this overlay owns.
  if (BackpackAgent* board = _backpackAgent.Get(); board != nullptr && board->Backpack == _backpack.get())
    board->SetBackpack(nullptr);
}

void GameBattleEnemyBackpackView::CloseTooltip() {
  if (_showStatusItemViewEvent != nullptr) _showStatusItemViewEvent->RaiseEvent({});
}

void GameBattleEnemyBackpackView::ShowDisplay(const MonsterDataAsset* enemy, platform::Node* target) {
  CloseTooltip();
  if (enemy == nullptr || _isDisplay) return;

  if (enemy->Backpack != nullptr) {
    std::unique_ptr<Backpack> backpack = enemy->Backpack->CreateBackpack();
    // The board lets go of the old backpack's cells at once, so the old one may go after it.
    if (BackpackAgent* board = _backpackAgent.Get()) board->SetBackpack(backpack.get());
    _backpack = std::move(backpack);
  }
  if (platform::Image* image = _monsterImage.Get()) {
    const GameAssets::MonsterVisualData* visual =
        _monsterVisualAsset != nullptr ? _monsterVisualAsset->Find(enemy->VisualType) : nullptr;
    image->SetSprite(visual != nullptr && visual->Sprite != nullptr ? &visual->Sprite->Sprite() : nullptr);
  }
  _target = target;
  DisplayViewEvent(true);
}

void GameBattleEnemyBackpackView::HideDisplay() {
  if (!_isCompletedTweenEvent) return;
  CloseTooltip();
  platform::Node* view = _view.Get();
  platform::Node* target = _target.Get();
  const platform::Camera* camera = platform::Camera::Main();
  // Without a target (or a camera to find it on screen, or a panel to move) there is nowhere to
  // jump to: the overlay closes at once.
  if (target == nullptr || camera == nullptr || view == nullptr) {
    DisplayViewEvent(false);
    return;
  }

  _isCompletedTweenEvent = false;
  _hideEvent.Invoke();
  _restingPosition = platform::RectTransform::Of(*view).AnchoredPosition();
  const platform::Vec2 end = camera->WorldToScreenPoint(target->Position());
  // Both tweens count real time: the game stands still while they play.
  _scaleTween = platform::DOScale(view, ClosedScale, _duration).SetUpdate(platform::TimeKind::Realtime);
  _jumpTween = platform::DOJump(view, end, static_cast<float>(_jumpPower), 1, _duration)
                   .SetUpdate(platform::TimeKind::Realtime)
                   .OnComplete([this] {
                     _isCompletedTweenEvent = true;
                     DisplayViewEvent(false);
                   });
}

void GameBattleEnemyBackpackView::DisplayViewEvent(bool isDisplay) {
  if (platform::Node* view = _view.Get()) {
    view->SetLocalScale({1, 1});
    if (_restingPosition) platform::RectTransform::Of(*view).SetAnchoredPosition(*_restingPosition);
    view->SetActive(isDisplay);
  }
  _restingPosition.reset();
  if (isDisplay) {
    if (!_pause) _pause.emplace();
  } else {
    _pause.reset();
  }
  _isDisplay = isDisplay;
}

}  // namespace Vorlen::Core
