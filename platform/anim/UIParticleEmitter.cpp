/*
 * Simulates one play at a time and draws its particles. Play resets the counters; each Simulate
 * call then ages the live particles, emits those that came due, places them and removes those that
 * landed. A particle's place follows from its age and its goal, not from its previous place.
 * Listeners run after the particle list is settled, because they may call Play or Stop.
 */
#include "platform/anim/UIParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;
// Frame deltas are floats: a moment this close ahead counts as reached.
constexpr double kEpsilon = 1e-5;
}  // namespace

void UIParticleEmitter::Awake() {
  Graphic::Awake();
  RaycastTarget = false;
}

void UIParticleEmitter::OnEnable() {
  if (PlayOnAwake) Play();
}

void UIParticleEmitter::SetTarget(Node* target) {
  _target = target;
  // Null leaves the stored place alone, so particles still head for the old target's last
  // position.
  if (target != nullptr) {
    _targetPlace = target->Position();
    _hasTargetPlace = true;
  }
}

int UIParticleEmitter::PlannedCount() const {
  int count = 0;
  // kEpsilon makes up for float rounding: 0.7f lies just below 0.7, so a rate of 10 gives about
  // 6.9999999, which still counts as 7.
  if (RateOverTime > 0 && Duration > 0)
    count += static_cast<int>(std::floor(static_cast<double>(RateOverTime) * Duration + kEpsilon));
  for (const auto& b : Bursts)
    if (b.Time >= 0 && b.Time <= Duration + kEpsilon) count += std::max(b.Count, 0);
  return count;
}

float UIParticleEmitter::NextFloat() {
  // splitmix64: the emitter's own sequence, so cosmetic spread never disturbs game randomness.
  uint64_t z = (_rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void UIParticleEmitter::Play() {
  if (_playing) {
    Finish(true);
    // A finish listener may have started the next play itself.
    if (_playing) return;
  }
  ++_playSerial;
  _playing = true;
  _emitting = true;
  _elapsed = 0;
  _emitted = 0;
  _fromRate = 0;
  _arrived = 0;
  // Fixes how many bursts this play looks at: one appended later lies beyond this size and waits
  // for the next Play.
  _burstDone.assign(Bursts.size(), false);
  _rng = RandomSeed;
  _playFrame = Time::FrameCount();
}

void UIParticleEmitter::Stop(StopBehavior behavior) {
  if (!_playing) return;
  _emitting = false;
  if (behavior == StopBehavior::StopEmittingAndClear) Finish(false);
}

void UIParticleEmitter::Finish(bool arrive) {
  size_t left = _particles.size();
  // Emptied and marked stopped before the listeners run, so one that calls Play starts a fresh
  // play instead of finishing this one again.
  _particles.clear();
  _playing = false;
  _emitting = false;
  if (arrive) {
    for (size_t i = 0; i < left; ++i) {
      ++_arrived;
      OnParticleArrived.Invoke();
    }
  }
  OnFinished.Invoke();
}

void UIParticleEmitter::Update() {
  if (!_playing || Time::FrameCount() == _playFrame) return;
  Simulate(UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void UIParticleEmitter::Emit(double age) {
  // A particle over the limit is lost, not postponed: Simulate has already counted it as due.
  if (static_cast<int>(_particles.size()) >= MaxParticles) return;
  float angle = NextFloat() * 2 * kPi;
  UIParticle p;
  p.Origin = GetNode().Position();
  p.Direction = Vec2{std::cos(angle), std::sin(angle)};
  // The average speed of the slowing drift is half the starting speed: 400 over 0.25 s ends 50
  // units out.
  p.SpreadEnd = p.Origin + p.Direction * (SpreadSpeed * std::max(SpreadTime, 0.f) * 0.5f);
  p.Age = static_cast<float>(std::max(age, 0.0));
  _particles.push_back(p);
  ++_emitted;
}

void UIParticleEmitter::Move(UIParticle& p, const Vec2* aim) const {
  const float spread = std::max(SpreadTime, 0.f);
  if (p.Age <= spread) {
    // Speed falls linearly from SpreadSpeed to 0, so the distance is v0 (t - t^2 / 2T).
    float t = p.Age;
    // At t = spread this comes to half of SpreadSpeed * spread, the same distance Emit used for
    // SpreadEnd.
    float distance = spread > 0 ? SpreadSpeed * (t - t * t / (2 * spread)) : 0.f;
    p.Position = p.Origin + p.Direction * distance;
    return;
  }
  float s = FlightTime > 0 ? Mathf::Clamp01((p.Age - spread) / FlightTime) : 1.f;
  Vec2 goal = aim != nullptr ? *aim : p.SpreadEnd;
  p.Position = Vec2::Lerp(p.SpreadEnd, goal, EvaluateEase(FlightEase, s));
}

void UIParticleEmitter::Simulate(float seconds) {
  if (!_playing) return;
  const uint64_t serial = _playSerial;
  const double dt = std::max(seconds, 0.f);
  _elapsed += dt;
  for (auto& p : _particles) p.Age += static_cast<float>(dt);

  if (_emitting) {
    const double until = std::min(_elapsed, static_cast<double>(Duration));
    if (RateOverTime > 0 && Duration > 0) {
      // Catches up after a long frame: at rate 10 with 0.25 s elapsed two are due, emitted with
      // ages 0.15 and 0.05, as if each had left on time.
      int due = static_cast<int>(std::floor(RateOverTime * until + kEpsilon));
      while (_fromRate < due) {
        ++_fromRate;
        Emit(_elapsed - _fromRate / static_cast<double>(RateOverTime));
      }
    }
    for (size_t i = 0; i < Bursts.size() && i < _burstDone.size(); ++i) {
      const auto& b = Bursts[i];
      if (_burstDone[i] || b.Time < 0 || b.Time > Duration + kEpsilon || b.Time > until + kEpsilon) continue;
      _burstDone[i] = true;
      for (int c = 0; c < b.Count; ++c) Emit(_elapsed - b.Time);
    }
    int planned = PlannedCount();
    int done = _fromRate;
    for (size_t i = 0; i < Bursts.size() && i < _burstDone.size(); ++i)
      if (_burstDone[i]) done += std::max(Bursts[i].Count, 0);
    // Ends as soon as all planned particles are accounted for, those dropped over the limit
    // included, so a lone burst at 0 need not wait out Duration.
    if (done >= planned || _elapsed >= Duration - kEpsilon) _emitting = false;
  }

  if (Node* target = _target.Get()) {
    _targetPlace = target->Position();
    _hasTargetPlace = true;
  }
  const Vec2* aim = _hasTargetPlace ? &_targetPlace : nullptr;
  const float arrival = std::max(SpreadTime, 0.f) + std::max(FlightTime, 0.f);
  int arrivedNow = 0;
  for (auto& p : _particles) Move(p, aim);
  auto landed = [&](const UIParticle& p) { return p.Age + kEpsilon >= arrival; };
  arrivedNow = static_cast<int>(std::count_if(_particles.begin(), _particles.end(), landed));
  _particles.erase(std::remove_if(_particles.begin(), _particles.end(), landed), _particles.end());

  // Every particle that landed is reported, even if a listener restarts or stops the emitter.
  for (int i = 0; i < arrivedNow; ++i) {
    ++_arrived;
    OnParticleArrived.Invoke();
  }
  // A listener may have restarted or ended the play; finishing here would then cut the new play
  // short or report the old one twice.
  if (serial != _playSerial || !_playing) return;
  if (!_emitting && _particles.empty()) Finish(false);
}

void UIParticleEmitter::Draw(UIDrawContext& context) {
  if (_particles.empty() || context.Backend == nullptr) return;
  const Vec2 scale = GetNode().LossyScale();
  const Vec2 half{ParticleSize.x * 0.5f * std::fabs(scale.x), ParticleSize.y * 0.5f * std::fabs(scale.y)};
  const Color tint = FinalColor(context);
  for (const auto& p : _particles) {
    Quad quad{context.ToScreen(p.Position + Vec2{-half.x, -half.y}), context.ToScreen(p.Position + Vec2{-half.x, half.y}),
              context.ToScreen(p.Position + Vec2{half.x, half.y}), context.ToScreen(p.Position + Vec2{half.x, -half.y})};
    context.Backend->DrawSprite(ParticleSprite, quad, Rect{0, 0, 1, 1}, tint, MaterialForRendering());
  }
}

}  // namespace platform
