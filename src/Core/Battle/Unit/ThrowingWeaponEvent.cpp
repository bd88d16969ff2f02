#include "Core/Battle/Unit/ThrowingWeaponEvent.h"

#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/tween/NodeTweens.h"
#include "platform/util/Random.h"

namespace Vorlen::Core {

void ThrowingWeaponEvent::OnThrowingWeaponEvent(platform::Node& target, const platform::Sprite* sprite,
                                                std::function<void()> callbackHitEvent) {
  if (sprite != nullptr)
    if (platform::SpriteRenderer* image = _weaponImage.Get()) image->Sprite = sprite;
  // A throw still in flight on this object is superseded: its hit is dropped.
  if (_flying) {
    _flying = false;
    _flight.Kill();
  }
  _target = &target;
  _callbackHitEvent = std::move(callbackHitEvent);
  GetNode().SetLocalPosition({0, 0});
  GetNode().SetActive(true);

  const float jumpPower = platform::Random::Range(_jumpPowerRange.x, _jumpPowerRange.y);
  const float duration = platform::Random::Range(_durationRange.x, _durationRange.y);
  _flying = true;
  platform::Handle<ThrowingWeaponEvent> self(this);
  _flight = platform::DOJump(&GetNode(), target.Position(), jumpPower, 1, duration).SetEase(_ease).OnComplete([self] {
    if (ThrowingWeaponEvent* weapon = self.Get()) weapon->Arrive();
  });
}

void ThrowingWeaponEvent::Arrive() {
  if (!_flying) return;
  _flying = false;
  // A copy: the hit may start another throw from this agent's pool while it runs.
  std::function<void()> hit = std::move(_callbackHitEvent);
  _callbackHitEvent = nullptr;
  if (hit) hit();
  EndThrow();
}

void ThrowingWeaponEvent::OnDisable() {
  if (!_flying) return;
  _flying = false;
  _callbackHitEvent = nullptr;
  _flight.Kill();
  EndThrow();
}

void ThrowingWeaponEvent::EndThrow() {
  GetNode().SetLocalPosition({0, 0});
  GetNode().SetActive(false);
  if (OnThrowEnd) {
    std::function<void()> end = OnThrowEnd;  // the pool may replace it while it runs
    end();
  }
}

}  // namespace Vorlen::Core
