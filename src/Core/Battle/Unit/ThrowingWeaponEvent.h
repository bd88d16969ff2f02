#pragma once
// One thrown item in flight: the picture that carries an attack from its thrower to its target.
// Its arrival is the moment the hit lands.
//
//   OnThrowingWeaponEvent(target, sprite, onHit)
//     picture = sprite (when given), back to local zero (the thrower's pool), active
//     jump tween to where the target stands now (a target that moves later is not followed):
//       height from _jumpPowerRange, seconds from _durationRange (both drawn, both ends
//       included), one arc, easing _ease, scaled game time
//     on arrival: onHit, then back to local zero and inactive, then OnThrowEnd
//
// With the defaults a hit lands 0.5 to 1 s of game time after the throw. A throw whose object
// is disabled in flight (its pool was hidden or is being destroyed) ends there: the tween is
// killed, the hit never lands and OnThrowEnd still runs, so the object never stays taken.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/util/Math.h"

namespace platform {
class Node;
struct Sprite;
}  // namespace platform

namespace Vorlen::Core {

class ThrowingWeaponEvent : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::SpriteRenderer> _weaponImage;
  // Height of the throw's arc, world units (min, max).
  platform::Vec2 _jumpPowerRange{1, 2};
  // Flight time, seconds of game time (min, max).
  platform::Vec2 _durationRange{0.5f, 1};
  platform::Ease _ease = platform::Ease::Linear;

  // Called once per throw after it ended, landed or not; its pool takes the object back here.
  std::function<void()> OnThrowEnd;

  void OnThrowingWeaponEvent(platform::Node& target, const platform::Sprite* sprite, std::function<void()> callbackHitEvent);

  bool IsFlying() const { return _flying; }
  // Where the current or last throw went; null once that node is gone.
  platform::Node* Target() const { return _target.Get(); }

 protected:
  void OnDisable() override;

 private:
  void Arrive();
  // Puts the object back at its thrower and reports the end of the throw.
  void EndThrow();

  platform::Handle<platform::Node> _target;
  std::function<void()> _callbackHitEvent;
  platform::Tween _flight;
  bool _flying = false;
};

}  // namespace Vorlen::Core
