#include "Engine/Meta/Collect/CollectItem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/scene2d/Camera.h"
#include "platform/util/Log.h"

namespace Tesk::Engine {

float CollectItem::CalculateRateOverTime(float duration) { return 1.f / duration; }

void CollectItem::Awake() { UsableEmitter(); }

void CollectItem::OnDestroy() {
  _play.Cancel();
  Unbind();
}

void CollectItem::Unbind() {
  if (platform::UIParticleEmitter* emitter = _bound.Get()) {
    emitter->OnParticleArrived.Remove(_arrivedId);
    emitter->OnFinished.Remove(_finishedId);
  }
  _bound.Reset();
  _boundUsable = false;
}

platform::UIParticleEmitter* CollectItem::UsableEmitter() {
  platform::UIParticleEmitter* emitter = _particle.Get();
  if (emitter == nullptr) {
    Unbind();
    return nullptr;
  }
  const bool usable = emitter->Duration > 0;  // false for NaN too
  if (emitter != _bound.Get()) {
    Unbind();
    _bound = emitter;
    _arrivedId = emitter->OnParticleArrived.Add([this] { OnCollectorEvent(); });
    _finishedId = emitter->OnFinished.Add([this] { OnFinishCollectEvent(); });
    _boundUsable = true;
  }
  // The rate is 1 / duration times the particles: a duration of 0 or less has no rate at all.
  if (!usable && _boundUsable)
    platform::Log::Error("CollectItem '" + GetNode().Name() + "': the emitter's duration must be above 0 s (it is " +
                         std::to_string(emitter->Duration) + "); its flights pay their whole amount at once");
  _boundUsable = usable;
  return usable ? emitter : nullptr;
}

void CollectItem::OnCollectEvent(platform::Node* attractor, const CollectData& collectData,
                                 std::function<void()> finishCollectEvent) {
  const int amount = collectData.CollectValue;
  if (amount <= 0) return;
  if (_collecting) {
    // The flight still under way is settled first: its remainder and its finish are its own.
    _play.Cancel();
    platform::UIParticleEmitter* previous = _bound.Get();
    if (previous != nullptr && previous->IsPlaying()) previous->Stop(platform::StopBehavior::StopEmittingAndClear);
    if (_collecting) OnFinishCollectEvent();
  }

  _startCollectEvent.Invoke(amount);

  platform::Node* source = collectData.Transform.Get();
  platform::Vec2 position = source != nullptr ? source->Position() : platform::Vec2{0, 0};
  if (!_isAnchorPosition) {
    // The flight lives on a screen-space canvas, where a screen point is a position.
    if (platform::Camera* camera = platform::Camera::Main()) position = camera->WorldToScreenPoint(position);
  }
  GetNode().SetPosition(position);

  platform::UIParticleEmitter* emitter = UsableEmitter();
  _collectedValue = amount;
  _finishCollectEvent = std::move(finishCollectEvent);
  _collecting = true;
  if (emitter == nullptr) {
    OnFinishCollectEvent();
    return;
  }
  emitter->SetTarget(attractor);

  // With no particle to emit the payment per particle does not matter: the finish pays it all.
  _segmentCollectValue = _maxParticle > 0 ? std::max(amount / _maxParticle, 1) : 1;
  const int particles = _maxParticle > 0 ? std::min(amount, _maxParticle) : 0;
  emitter->RateOverTime = CalculateRateOverTime(emitter->Duration) * static_cast<float>(particles) * ParticleFactor;

  _play = platform::CancellationSource::CreateLinked({GetCancellationTokenOnDestroy()});
  platform::Forget(PlayAfterDelay(_play.Token()));
}

platform::Task<> CollectItem::PlayAfterDelay(platform::CancellationToken token) {
  co_await platform::Delay(PlayDelaySeconds, token);
  if (platform::UIParticleEmitter* emitter = _bound.Get()) {
    emitter->Play();
  } else if (_collecting) {
    // The emitter went away before it could play: nothing will arrive, so the flight ends here.
    OnFinishCollectEvent();
  }
}

void CollectItem::OnCollectorEvent() {
  if (_collectedValue <= 0) return;
  const int payment = std::min(_segmentCollectValue, _collectedValue);
  _collectedValue -= payment;
  _collectorEvent.Invoke(payment);
}

void CollectItem::OnFinishCollectEvent() {
  if (_collectedValue > 0) {
    const int rest = _collectedValue;
    _collectedValue = 0;
    _collectorEvent.Invoke(rest);
  }
  _collecting = false;
  // Called once per flight: a pooled flight's finish hands the item back to its pool, and a
  // second hand-back would be refused.
  std::function<void()> finish = std::move(_finishCollectEvent);
  _finishCollectEvent = nullptr;
  if (finish) finish();
}

}  // namespace Tesk::Engine
