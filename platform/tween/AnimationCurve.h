#pragma once
// A keyed curve: keyframes of (time, value, in-tangent, out-tangent), evaluated between keys as
// a cubic Hermite segment. Scenes use it for hand-shaped easing (a button that swells and
// settles) and tweens accept it in place of a named ease.
//
// Outside its keys the curve holds the first or last value. An infinite tangent on either side
// of a segment makes that segment a step: it keeps the left key's value until the right key.
#include <initializer_list>
#include <vector>

namespace platform {

struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;   // slope arriving at the key, value units per time unit
  float OutTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: slow out, slow in.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;

  // Inserts keeping the keys ordered by time; a key at an existing time replaces it. Returns
  // the key's index.
  int AddKey(Keyframe key);
  void RemoveKey(int index);
  const std::vector<Keyframe>& Keys() const { return _keys; }
  int Length() const { return static_cast<int>(_keys.size()); }

  // The time span of the keys; both 0 for an empty curve.
  float StartTime() const { return _keys.empty() ? 0 : _keys.front().Time; }
  float EndTime() const { return _keys.empty() ? 0 : _keys.back().Time; }

 private:
  std::vector<Keyframe> _keys;
};

}  // namespace platform
