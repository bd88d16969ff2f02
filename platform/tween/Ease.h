#pragma once
// Easing functions: each maps a tween's normalised time t in [0, 1] to its progress, with
// f(0) = 0 and f(1) = 1. Back and Elastic overshoot the [0, 1] range in between; that is their
// look, so values are not clamped.
namespace platform {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// Progress at normalised time t; t outside [0, 1] is clamped first.
float EvaluateEase(Ease ease, float t);

// A readable name ("OutQuad"), for logs and data files.
const char* EaseName(Ease ease);

}  // namespace platform
