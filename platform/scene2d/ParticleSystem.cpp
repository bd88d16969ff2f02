/*
 * Simulates and draws particles. Each update first ages and moves the living ones, then removes
 * the expired, then walks the emission cycle through the same time span, so slots freed by dead
 * particles are available to new ones. Playing, emitting and paused are separate flags: a one-shot
 * system stops emitting at the end of its cycle but keeps playing until it is empty. Play seeds
 * the generator, and each emitted particle draws one number from it.
 */
#include "platform/scene2d/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/scene2d/Camera.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// A cycle boundary this close counts as reached, against float drift in summed frame times.
constexpr float kTimeTolerance = 1e-6f;

// PCG32 (O'Neill): small, fast and the same on every platform.
constexpr uint64_t kPcgMultiplier = 6364136223846793005ULL;
constexpr uint64_t kPcgIncrement = 1442695040888963407ULL;

uint32_t PcgNext(uint64_t& state) {
  uint64_t old = state;
  state = old * kPcgMultiplier + kPcgIncrement;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // Rotates right by rot. The mask keeps the left shift at 0 when rot is 0, as a shift by 32 would
  // be undefined.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

uint64_t PcgSeed(uint32_t seed) {
  uint64_t state = 0;
  PcgNext(state);
  state += seed;
  PcgNext(state);
  return state;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

float ParticleSystem::NextFloat() {
  // 24 bits, so both 0 and 1 can come out, as the engine's decimal ranges promise.
  return static_cast<float>(PcgNext(_rngState) >> 8) / 16777215.f;
}

void ParticleSystem::OnEnable() {
  if (PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(StopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
  if (!_paused) Simulate(Time::DeltaTime());
}

void ParticleSystem::Play() {
  if (_paused) {
    // Resuming a system that is still playing keeps its cycle time, emission debt and random
    // state.
    _paused = false;
    if (_playing) return;
  }
  if (_playing) return;
  _playing = true;
  _emitting = true;
  _cycleTime = 0;
  _emitDebt = 0;
  _rngState = PcgSeed(RandomSeed);
}

void ParticleSystem::Stop(StopBehavior behavior) {
  // Living particles keep moving after a plain stop, because Simulate advances them whether or not
  // the system is playing.
  _playing = false;
  _emitting = false;
  _paused = false;
  if (behavior == StopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Emit(int count) {
  // A zero state means the generator was not seeded yet, as when Emit comes before the first Play.
  if (_rngState == 0) _rngState = PcgSeed(RandomSeed);
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the limit the particle is dropped before a random number is drawn, so the sequence does not
  // advance.
  if (static_cast<int>(_particles.size()) >= MaxParticles) return;
  // Maps [0, 1] to [-1, 1]: with the defaults 90 and 25, angles run from 65 to 115 degrees.
  float degrees = EmitAngle + (NextFloat() * 2 - 1) * ConeAngle;
  float rad = degrees * kPi / 180;
  Vec2 direction{std::cos(rad), std::sin(rad)};
  Particle p;
  p.Lifetime = StartLifetime;
  if (SimulationSpace == ParticleSpace::World) {
    const Node& node = GetNode();
    p.Position = node.Position();
    // The node's rotation turns the cone; its scale does not change the speed.
    Vec2 turned = node.LocalToWorld().ApplyVector(direction);
    float length = turned.Length();
    direction = length > 0 ? turned / length : direction;
  }
  p.Velocity = direction * StartSpeed;
  _particles.push_back(p);
}

void ParticleSystem::EmitOver(float from, float to, float seconds) {
  // The window includes its start but not its end, so a burst on the border between two steps
  // fires once.
  for (const ParticleBurst& burst : Bursts)
    if (burst.Time >= from && burst.Time < to) Emit(burst.Count);
  _emitDebt += std::max(RateOverTime, 0.f) * seconds;
  // The small slack keeps 10 per second over 0.1 s at one particle, not zero.
  auto due = static_cast<int>(std::floor(_emitDebt + 1e-4f));
  if (due > 0) {
    // The fraction carries over: 10 per second at 60 frames per second adds about 0.167 a frame,
    // giving one particle every sixth frame. The slack above can leave the debt slightly negative,
    // which the next steps make up.
    _emitDebt -= static_cast<float>(due);
    Emit(due);
  }
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;

  // Gravity points down in the world; a local-space system feels it in its own axes and units.
  Vec2 gravity{0, -Gravity * GravityModifier};
  if (SimulationSpace == ParticleSpace::Local && GravityModifier != 0)
    gravity = GetNode().WorldToLocal().ApplyVector(gravity);
  for (Particle& p : _particles) {
    p.Age += seconds;
    // Velocity changes before position, so the move already uses this step's gravity.
    p.Velocity += gravity * seconds;
    p.Position += p.Velocity * seconds;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.Age >= p.Lifetime - kTimeTolerance; });

  // Particles born this frame start at age 0.
  float remaining = seconds;
  // A minimum length keeps the loop below advancing when Duration is zero or negative.
  const float duration = std::max(Duration, 1e-3f);
  // One step may span several cycles. With Duration 5, cycle time 4.9 and 0.3 seconds to simulate,
  // a looping system emits over 4.9 to 5, then over 0 to 0.2.
  while (_playing && _emitting && remaining > kTimeTolerance) {
    float left = duration - _cycleTime;
    bool endsCycle = remaining >= left - kTimeTolerance;
    float step = endsCycle ? left : remaining;
    // Passing duration itself as the end, not a sum, keeps rounding from missing a burst just
    // before the boundary.
    EmitOver(_cycleTime, endsCycle ? duration : _cycleTime + step, step);
    remaining -= step;
    if (!endsCycle) {
      _cycleTime += step;
    } else if (Looping) {
      _cycleTime = 0;
    } else {
      _cycleTime = duration;
      _emitting = false;
    }
  }
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  // A lifetime of zero or less counts as fully aged and takes the values at death.
  float t = p.Lifetime > 0 ? std::clamp(p.Age / p.Lifetime, 0.f, 1.f) : 1.f;
  return StartSize * Mathf::LerpUnclamped(SizeAtBirth, SizeAtDeath, t);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  float t = p.Lifetime > 0 ? std::clamp(p.Age / p.Lifetime, 0.f, 1.f) : 1.f;
  return Multiply(StartColor, Color::Lerp(ColorAtBirth, ColorAtDeath, t));
}

Vec2 ParticleSystem::WorldPositionOf(const Particle& p) const {
  return SimulationSpace == ParticleSpace::Local ? GetNode().TransformPoint(p.Position) : p.Position;
}

int ParticleSystem::Draw(RenderBackend& backend, const Camera& camera) const {
  if (_particles.empty()) return 0;
  Affine2 toScreen = camera.WorldToScreenMatrix();
  Vec2 scale{1, 1};
  if (SimulationSpace == ParticleSpace::Local) {
    Vec2 s = GetNode().LossyScale();
    // Mirrored nodes have negative scale; the absolute value keeps the box from turning inside out
    // and being skipped.
    scale = {std::fabs(s.x), std::fabs(s.y)};
  }
  Rect view = camera.WorldViewBounds();
  int drawn = 0;
  for (const Particle& p : _particles) {
    Color color = ColorOf(p);
    if (color.a <= 0) continue;
    float size = SizeOf(p);
    Vec2 half = Vec2::Scale({size, size}, scale) / 2;
    Vec2 c = WorldPositionOf(p);
    // The square stays aligned to the world axes: the node's rotation moves its centre but does
    // not turn it.
    Rect box = Rect::MinMax(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y);
    if (box.width <= 0 || box.height <= 0 || !box.Overlaps(view)) continue;
    Quad quad{toScreen.Apply({box.xMin(), box.yMin()}), toScreen.Apply({box.xMin(), box.yMax()}),
              toScreen.Apply({box.xMax(), box.yMax()}), toScreen.Apply({box.xMax(), box.yMin()})};
    backend.DrawSprite(ParticleSprite, quad, Rect(0, 0, 1, 1), color, nullptr);
    ++drawn;
  }
  return drawn;
}

}  // namespace platform
