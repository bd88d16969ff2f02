/*
 * Implements the individual effects a player steps through. Those that change a node save its
 * starting values in Begin and compute each Apply from them rather than from the current ones, so
 * nothing accumulates; Restore, where there is one, writes them back. Haptic and sound effects do
 * their work in Begin, once per play.
 */
#include "platform/anim/Feedbacks.h"

#include <algorithm>
#include <cmath>

#include "platform/util/Log.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;
}

void ScalePunchFeedback::Begin(Node& target) { _start = target.LocalScale(); }

void ScalePunchFeedback::Apply(float p) {
  Node* target = CurrentTarget();
  if (target == nullptr) return;
  // The sine runs through a whole number of half waves, so it is back at zero at p 1. With Vibrato
  // 3 and Punch.x 0.3, p 0.1 gives sin(0.5 pi) = 1, faded to 0.9, so x is scaled by 1.27.
  const int vibrato = std::max(Vibrato, 1);
  // One swell for a vibrato of 1; more give a ringing that dies away.
  float wave = std::sin(kPi * p * static_cast<float>(2 * vibrato - 1));
  if (vibrato > 1) wave *= 1 - p;
  target->SetLocalScale({_start.x * (1 + Punch.x * wave), _start.y * (1 + Punch.y * wave)});
}

void ScalePunchFeedback::Restore() {
  if (Node* target = CurrentTarget()) target->SetLocalScale(_start);
}

void PositionShakeFeedback::Begin(Node& target) { _start = target.LocalPosition(); }

void PositionShakeFeedback::Apply(float p) {
  Node* target = CurrentTarget();
  if (target == nullptr) return;
  const float t = p * Duration;
  // The fade reaches 0 at p 1, so the last offset is zero whatever the phase of the waves.
  const float fade = 1 - p;
  // Two frequencies a little apart, so the shake wanders instead of tracing a line.
  Vec2 offset{Strength.x * std::sin(2 * kPi * Frequency * t) * fade,
              Strength.y * std::sin(2 * kPi * Frequency * 1.3f * t + 1.f) * fade};
  target->SetLocalPosition(_start + offset);
}

void PositionShakeFeedback::Restore() {
  if (Node* target = CurrentTarget()) target->SetLocalPosition(_start);
}

void MoveToDestinationFeedback::Begin(Node& target) {
  // Latched here, so a destination set after the start does not begin a move from unsaved start
  // values.
  _moving = static_cast<bool>(Destination);
  if (!_moving) return;
  _startPosition = Origin ? Origin->Position() : target.Position();
  _startScale = target.LocalScale();
}

void MoveToDestinationFeedback::Apply(float p) {
  Node* target = CurrentTarget();
  Node* destination = Destination.Get();
  if (!_moving || target == nullptr || destination == nullptr) return;
  float s = EvaluateEase(MoveEase, p);
  // The destination is read on every step, so a moving one is followed.
  target->SetPosition(Vec2::Lerp(_startPosition, destination->Position(), s));
  if (ScaleToDestination) target->SetLocalScale(Vec2::Lerp(_startScale, destination->LocalScale(), s));
}

void ColorFlashFeedback::Begin(Node& target) {
  if (GetColor && SetColor) {
    _access = ColorAccessor{GetColor, SetColor};
  } else {
    // Reached unless both custom functions are set. An empty or unparsable path falls back to the
    // target's "color" property.
    std::optional<PropertyPath> path = ColorProperty.empty() ? std::nullopt : PropertyPath::Parse(ColorProperty);
    _access = path ? PropertyRegistry::Instance().ResolveColor(target, path->Component, path->Property)
                   : PropertyRegistry::Instance().ResolveColor(target, "", "color");
  }
  if (_access) _start = _access.Get();
}

void ColorFlashFeedback::Apply(float p) {
  // Half a sine: the start colour at p 0, the full flash at 0.5 and the start colour again at 1.
  if (_access) _access.Set(Color::Lerp(_start, FlashColor, std::sin(kPi * p)));
}

void ColorFlashFeedback::Restore() {
  if (_access) _access.Set(_start);
}

const char* HapticFeedback::TypeName(HapticType type) {
  switch (type) {
    case HapticType::Selection: return "Selection";
    case HapticType::Light: return "Light";
    case HapticType::Medium: return "Medium";
    case HapticType::Heavy: return "Heavy";
    case HapticType::Success: return "Success";
    case HapticType::Warning: return "Warning";
    case HapticType::Failure: return "Failure";
  }
  return "?";
}

void HapticFeedback::Begin(Node&) {
  if (Output)
    Output(Type);
  else
    Log::Info(std::string("Haptic: ") + TypeName(Type));
}

void SoundFeedback::Begin(Node&) {
  // PlaySound takes precedence over Output; with neither set the step does nothing.
  if (PlaySound)
    PlaySound(*this);
  else if (Output)
    Output(*this);
}

}  // namespace platform
