#pragma once
// A canvas particle emitter whose particles all fly to an attractor: the flight of coins from
// where they were won to the counter that shows them.
//
// A play emits for Duration seconds at RateOverTime particles per second (the k-th at k / rate
// seconds, so rate x duration of them in all) plus the Bursts due within that time. Each
// particle first drifts out from the emitter in a random direction for SpreadTime seconds,
// slowing to a stop, then flies to the target's position for FlightTime seconds, eased, and
// arrives: exactly SpreadTime + FlightTime after it was emitted, however the target moves in
// between (the flight aims at where the target is in each frame). Without a target a particle
// heads for the target's last known place, or lands where its drift ended.
//
// Events: OnParticleArrived once per particle that arrives, and OnFinished exactly once per
// play: right after the last particle arrived, in the same update, or in the first update after
// Play when the play has nothing to emit (a rate or duration of 0, no bursts). Time starts
// moving on the first update after Play. Calling Play during a play first ends that play: its particles arrive at
// once and its OnFinished runs.
//
// Headless runs simulate the same positions, so tests can count arrivals; under a canvas the
// particles draw as sprites, over the emitter's own rectangle. The emitter never takes touches.
#include <cstdint>
#include <vector>

#include "platform/anim/CallbackList.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/scene2d/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Graphic.h"

namespace platform {

struct UIParticle {
  Vec2 Origin;     // world position it was emitted at
  Vec2 Direction;  // unit vector of its drift
  Vec2 Position;   // world position now
  Vec2 SpreadEnd;  // where its drift ends
  float Age = 0;   // seconds since emission
};

class UIParticleEmitter : public Graphic {
 public:
  // Emission.
  float Duration = 1;       // seconds
  float RateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> Bursts;
  // Particles that would exceed this many alive are not emitted.
  int MaxParticles = 200;
  bool PlayOnAwake = false;
  bool UnscaledTime = false;

  // Motion.
  float SpreadTime = 0.25f;   // seconds
  float SpreadSpeed = 400;    // world units per second at emission, slowing to 0 over SpreadTime
  float FlightTime = 0.6f;    // seconds
  Ease FlightEase = Ease::InQuad;
  uint32_t RandomSeed = 1;

  // Look: each particle is this sprite (a flat tint when null), in canvas units, tinted by the
  // emitter's colour.
  const Sprite* ParticleSprite = nullptr;
  Vec2 ParticleSize{48, 48};

  // The attractor; it may change or be destroyed mid-flight.
  void SetTarget(Node* target);
  Node* Target() const { return _target.Get(); }

  void Play();
  // StopEmitting lets the particles in flight arrive; StopEmittingAndClear drops them without
  // arrival events. Either way the play finishes (OnFinished) once nothing is left in flight.
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  // Advances the play by seconds (Update does it with the frame's delta).
  void Simulate(float seconds);

  // From Play until its OnFinished.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && _emitting; }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<UIParticle>& Particles() const { return _particles; }
  // Counts for the current (or last) play.
  int EmittedCount() const { return _emitted; }
  int ArrivedCount() const { return _arrived; }
  // How many particles a play emits with the current settings (before MaxParticles).
  int PlannedCount() const;

  CallbackList<> OnParticleArrived;
  CallbackList<> OnFinished;

  void Draw(UIDrawContext& context) override;
  bool IsRaycastHit(Vec2, const ICameraProjection*) override { return false; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Emit(double age);
  void Move(UIParticle& p, const Vec2* aim) const;
  float NextFloat();
  // Ends the play: the particles left arrive now (arrive = true) or are dropped, then OnFinished.
  void Finish(bool arrive);

  std::vector<UIParticle> _particles;
  Handle<Node> _target;
  bool _hasTargetPlace = false;
  Vec2 _targetPlace;
  bool _playing = false;
  bool _emitting = false;
  double _elapsed = 0;
  int _emitted = 0;       // emitted or skipped over MaxParticles, this play
  int _fromRate = 0;      // of those, how many the rate accounted for
  std::vector<bool> _burstDone;
  int _arrived = 0;
  int64_t _playFrame = -1;
  uint64_t _playSerial = 0;
  uint64_t _rng = 0;
};

}  // namespace platform
