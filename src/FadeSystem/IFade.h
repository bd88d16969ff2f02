#pragma once
// Anything that can be driven by a fade amount, the range: 0 leaves the screen uncovered, 1
// covers it fully.
class IFade {
 public:
  virtual ~IFade() = default;
  virtual float Range() const = 0;
  virtual void SetRange(float range) = 0;
};
