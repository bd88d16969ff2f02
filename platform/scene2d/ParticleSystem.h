#pragma once
// A small particle emitter for world effects (sparks, dust, hit flashes), simulated in scaled
// game time in Update and drawn by the world renderer as tinted sprite quads.
//
// One emission cycle lasts Duration seconds: particles are emitted at RateOverTime per second
// and in Bursts at set times of the cycle; a looping system starts the next cycle at once, a
// one-shot one stops emitting and plays on until its last particle dies. Each particle leaves
// the node's position in a direction within ConeAngle degrees either side of EmitAngle (in the
// node's space, 90 = up) at StartSpeed, falls with GravityModifier × 9.81 units/s² and lives
// StartLifetime seconds, its size and colour running linearly from their start to end
// multipliers over its life.
//
// Draws are deterministic: each system has its own random generator, seeded by RandomSeed when
// it starts playing, so effects neither depend on nor disturb the game's random sequence.
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene2d/Renderer2D.h"
#include "platform/util/Math.h"

namespace platform {

enum class ParticleSpace {
  Local,  // particles move with the node (and scale with it)
  World,  // particles stay where they were emitted
};

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
  float Time = 0;  // seconds into the cycle
  int Count = 1;
};

struct Particle {
  Vec2 Position;  // in the simulation space
  Vec2 Velocity;  // units per second
  float Age = 0;  // seconds
  float Lifetime = 1;
};

class ParticleSystem : public Renderer2D {
 public:
  static constexpr float Gravity = 9.81f;  // units per second squared, downwards

  // Main.
  float Duration = 5;  // seconds of one emission cycle
  bool Looping = true;
  bool PlayOnAwake = true;  // starts playing each time it is enabled
  float StartLifetime = 5;  // seconds
  float StartSpeed = 5;     // units per second
  float StartSize = 1;      // world units, the side of the particle's square
  platform::Color StartColor = platform::Color::White();
  float GravityModifier = 0;
  int MaxParticles = 1000;
  ParticleSpace SimulationSpace = ParticleSpace::Local;
  uint32_t RandomSeed = 1;

  // Emission.
  float RateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> Bursts;

  // Shape: a cone of directions.
  float EmitAngle = 90;  // degrees counter-clockwise from +x
  float ConeAngle = 25;  // degrees either side of EmitAngle

  // Over the particle's life, as multipliers of the start values.
  float SizeAtBirth = 1;
  float SizeAtDeath = 1;
  platform::Color ColorAtBirth = platform::Color::White();
  platform::Color ColorAtDeath = platform::Color::White();

  // Drawn as this sprite, tinted; null draws flat tinted squares.
  const platform::Sprite* ParticleSprite = nullptr;

  // Starts emitting from the beginning of a cycle; does nothing while already playing.
  void Play();
  void Stop(StopBehavior behavior = StopBehavior::StopEmitting);
  void Pause() { _paused = true; }
  void Clear() { _particles.clear(); }
  // Emits this many particles now, whether playing or not.
  void Emit(int count);
  // Advances the simulation by seconds (Update does it with the frame's scaled delta).
  void Simulate(float seconds);

  // Playing: started and not stopped, until a one-shot system's last particle dies.
  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && _emitting && !_paused; }
  bool IsPaused() const { return _paused; }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // Seconds into the current cycle.
  float PlaybackTime() const { return _cycleTime; }

  // A particle's size (world units before the node's scale, for local space) and colour now.
  float SizeOf(const Particle& p) const;
  platform::Color ColorOf(const Particle& p) const;
  // A particle's centre in world space.
  Vec2 WorldPositionOf(const Particle& p) const;

  int Draw(RenderBackend& backend, const Camera& camera) const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EmitOne();
  void EmitOver(float from, float to, float seconds);
  float NextFloat();  // in [0, 1]

  std::vector<Particle> _particles;
  bool _playing = false;
  bool _emitting = false;
  bool _paused = false;
  float _cycleTime = 0;
  float _emitDebt = 0;  // fractional particles owed by the rate
  uint64_t _rngState = 0;
};

}  // namespace platform
