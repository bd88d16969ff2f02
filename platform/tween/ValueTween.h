#pragma once
// A tween of one value through a getter and a setter: the start value is read when the tween
// starts (after its delay), so a chain of tweens on the same value picks up where the last
// one left it. Values are interpolated without clamping, so overshooting eases overshoot.
#include <functional>
#include <type_traits>

#include "platform/tween/TweenCore.h"
#include "platform/util/Math.h"

namespace platform::detail {

// At p = 1 the end value itself, not a + (b - a) × 1, which can miss it by a rounding step.
inline float Interpolate(float a, float b, float p) { return p == 1 ? b : a + (b - a) * p; }
inline Vec2 Interpolate(Vec2 a, Vec2 b, float p) { return p == 1 ? b : a + (b - a) * p; }
inline Color Interpolate(Color a, Color b, float p) { return p == 1 ? b : Color::Lerp(a, b, p); }

template <class T>
class ValueTween final : public TweenCore {
 public:
  std::function<T()> Getter;
  std::function<void(T)> Setter;
  T Start{};
  T End{};
  // The end value is an offset from the start value.
  bool Relative = false;

 protected:
  void Startup() override {
    if (Getter) Start = Getter();
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec2>) {
      if (Relative) End = Start + End;
    }
  }
  void Render(float progress) override {
    if (Setter) Setter(Interpolate(Start, End, progress));
  }
  void ReleaseCaptures() override {
    Getter = nullptr;
    Setter = nullptr;
  }
};

}  // namespace platform::detail
