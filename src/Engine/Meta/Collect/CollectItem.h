#pragma once
// One collect flight: small icons fly from where a gain happened to the counter that shows it,
// and the counter receives the amount as they arrive, not all at once.
//
//   OnCollectEvent(attractor, data, finish)   amounts of 0 or less start nothing
//     _startCollectEvent(amount)
//     the flight moves to the gain's screen point (its world position through the main camera,
//     or unchanged with _isAnchorPosition) and aims its emitter at the attractor
//     the payment per particle is amount / _maxParticle (at least 1); the emitter is set to emit
//     0.8 x min(amount, _maxParticle) particles over its duration and plays after 50 ms
//   each arriving particle   _collectorEvent(min(payment, what is left)); nothing once all is paid
//   the flight finished      _collectorEvent(what is left), then finish() once
//
// So the payments of a flight always add up to exactly its amount. The item binds its emitter's
// per-particle and finished events itself when it wakes (or when first started with an emitter
// set later), so a template only sets the fields.
//
// Guards: a _maxParticle of 0 or less emits no particle and pays the whole amount when the flight
// finishes; an emitter whose duration is 0 or less is refused with an error line when the item
// wakes, and without a usable emitter a flight pays its whole amount at once. Starting a flight
// while the previous one still flies first settles that one (its remainder paid, its finish
// called), so nothing of it is lost.
#include <cstdint>
#include <functional>

#include "Engine/Meta/Collect/CollectData.h"
#include "StateChannels/TypedInspectorEvents.h"
#include "platform/anim/UIParticleEmitter.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Tesk::Engine {

class CollectItem : public platform::Component {
 public:
  // The share of min(amount, _maxParticle) that is emitted.
  static constexpr float ParticleFactor = 0.8f;
  // Seconds of game time between the start of a flight and the emitter's play.
  static constexpr float PlayDelaySeconds = 0.05f;

  // Template data.
  bool _isAnchorPosition = false;
  int _maxParticle = 15;
  platform::Handle<platform::UIParticleEmitter> _particle;
  Tools::InspectorEventInt _startCollectEvent;
  Tools::InspectorEventInt _collectorEvent;

  void OnCollectEvent(platform::Node* attractor, const CollectData& collectData,
                      std::function<void()> finishCollectEvent);
  void OnCollectorEvent();
  void OnFinishCollectEvent();
  // Particles per second that emit one particle over the duration: 1 / duration.
  static float CalculateRateOverTime(float duration);

  // The amount not paid yet, and the payment per arriving particle.
  int CollectedValue() const { return _collectedValue; }
  int SegmentCollectValue() const { return _segmentCollectValue; }
  // From the start of a flight until its finish.
  bool IsCollecting() const { return _collecting; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The emitter if it can fly a flight, after binding its events; null otherwise.
  platform::UIParticleEmitter* UsableEmitter();
  void Unbind();
  platform::Task<> PlayAfterDelay(platform::CancellationToken token);

  int _collectedValue = 0;
  int _segmentCollectValue = 0;
  std::function<void()> _finishCollectEvent;
  bool _collecting = false;

  platform::Handle<platform::UIParticleEmitter> _bound;
  bool _boundUsable = false;
  uint64_t _arrivedId = 0;
  uint64_t _finishedId = 0;
  platform::CancellationSource _play;
};

}  // namespace Tesk::Engine
