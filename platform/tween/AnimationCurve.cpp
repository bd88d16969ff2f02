/*
 * Keeps keyframes sorted by time and samples them as a piecewise cubic. Both constructors and the
 * three factories feed their keys through AddKey, which holds the order and lets a later key
 * replace one at the same time. Evaluate relies on that order for its binary search.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // When t0 equals t1 the slope is set to 0 to avoid dividing by zero, and AddKey then replaces
  // the first key, leaving one key that holds v1.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

// Zero tangents reduce the segment to 3s^2 - 2s^3 of the way, so a quarter of the time covers
// 0.15625 of the distance.
AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve{{t0, value, 0, 0}, {t1, value, 0, 0}};
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(_keys.begin(), _keys.end(), key.Time,
                             [](const Keyframe& k, float t) { return k.Time < t; });
  if (it != _keys.end() && it->Time == key.Time) {
    *it = key;
  } else {
    it = _keys.insert(it, key);
  }
  return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= Length()) return;
  _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  if (time <= _keys.front().Time) return _keys.front().Value;
  if (time >= _keys.back().Time) return _keys.back().Value;
  // The first key strictly after time; the segment is [hi - 1, hi].
  auto hi = std::upper_bound(_keys.begin(), _keys.end(), time,
                             [](float t, const Keyframe& k) { return t < k.Time; });
  const Keyframe& a = *(hi - 1);
  const Keyframe& b = *hi;
  if (!std::isfinite(a.OutTangent) || !std::isfinite(b.InTangent)) return a.Value;
  // Tangents are slopes per time unit while s runs from 0 to 1, so both are multiplied by dt
  // below.
  float dt = b.Time - a.Time;
  float s = (time - a.Time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace platform
