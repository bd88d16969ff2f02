#pragma once
// The kinds of feedback a sequence is made of. Positions are the target's local position (the
// move works in world space), scales its local scale; every kind reads its start values when it
// begins, so a sequence can be replayed from wherever the target is.
#include <functional>
#include <string>

#include "platform/anim/Feedback.h"
#include "platform/anim/PropertyRegistry.h"
#include "platform/tween/Ease.h"
#include "platform/util/Math.h"

namespace platform {

// Swells the scale by Punch (a fraction of the start scale) and back, Vibrato times; ends on
// the start scale.
class ScalePunchFeedback : public Feedback {
 public:
  ScalePunchFeedback() { Duration = 0.2f; }
  Vec2 Punch{0.2f, 0.2f};
  int Vibrato = 1;
  const char* Kind() const override { return "ScalePunch"; }

 protected:
  void Begin(Node& target) override;
  void Apply(float p) override;
  void Finish() override { Restore(); }
  void Interrupt() override { Restore(); }

 private:
  void Restore();
  Vec2 _start{1, 1};
};

// Shakes the local position by up to Strength units, Frequency times a second, dying away;
// ends on the start position.
class PositionShakeFeedback : public Feedback {
 public:
  PositionShakeFeedback() { Duration = 0.3f; }
  Vec2 Strength{0.1f, 0.1f};
  float Frequency = 25;  // shakes per second
  const char* Kind() const override { return "PositionShake"; }

 protected:
  void Begin(Node& target) override;
  void Apply(float p) override;
  void Finish() override { Restore(); }
  void Interrupt() override { Restore(); }

 private:
  void Restore();
  Vec2 _start;
};

// Moves the target (world position) from where it is, or from Origin when set, to the
// destination's world position, read in every update so a moving destination is met; with
// ScaleToDestination the local scale goes to the destination's too. Stopped, it stays where it
// got to. Without a destination it does nothing.
class MoveToDestinationFeedback : public Feedback {
 public:
  MoveToDestinationFeedback() { Duration = 0.5f; }
  Handle<Node> Destination;
  Handle<Node> Origin;
  Ease MoveEase = Ease::InOutQuad;
  bool ScaleToDestination = false;
  const char* Kind() const override { return "MoveToDestination"; }

 protected:
  void Begin(Node& target) override;
  void Apply(float p) override;

 private:
  Vec2 _startPosition;
  Vec2 _startScale{1, 1};
  bool _moving = false;
};

// Tints the target towards FlashColor and back (at full strength halfway), then restores its
// colour. The colour is the "color" property of the first registered component on the target
// (an image, a sprite renderer), unless ColorProperty names another ("Image.color"), or
// GetColor and SetColor are given.
class ColorFlashFeedback : public Feedback {
 public:
  ColorFlashFeedback() { Duration = 0.2f; }
  Color FlashColor = Color::White();
  std::string ColorProperty;  // "Component.property"; empty: any "color"
  std::function<Color()> GetColor;
  std::function<void(Color)> SetColor;
  const char* Kind() const override { return "ColorFlash"; }

 protected:
  void Begin(Node& target) override;
  void Apply(float p) override;
  void Finish() override { Restore(); }
  void Interrupt() override { Restore(); }

 private:
  void Restore();
  ColorAccessor _access;
  Color _start = Color::White();
};

enum class HapticType { Selection, Light, Medium, Heavy, Success, Warning, Failure };

// A vibration. There is no vibrator on the desktop, so it writes a log line; a device build
// installs Output.
class HapticFeedback : public Feedback {
 public:
  HapticType Type = HapticType::Light;
  const char* Kind() const override { return "Haptic"; }
  static const char* TypeName(HapticType type);
  // Where every haptic goes; null logs "Haptic: <type>".
  static inline std::function<void(HapticType)> Output;

 protected:
  void Begin(Node& target) override;
};

// Plays a sound through a hook the audio layer installs, so this layer needs no sound manager.
// PlaySound on the feedback wins over the shared Output; with neither nothing plays.
class SoundFeedback : public Feedback {
 public:
  std::string Sound;  // a name in the audio table
  float Volume = 1;
  float Pitch = 1;
  bool Loop = false;
  std::function<void(const SoundFeedback&)> PlaySound;
  static inline std::function<void(const SoundFeedback&)> Output;
  const char* Kind() const override { return "Sound"; }

 protected:
  void Begin(Node& target) override;
};

// Runs a callback at its moment: for the steps only scene code knows.
class CallbackFeedback : public Feedback {
 public:
  std::function<void()> Action;
  const char* Kind() const override { return "Callback"; }

 protected:
  void Begin(Node& target) override {
    if (Action) Action();
  }
};

// Activates or deactivates the target at its moment.
class SetActiveFeedback : public Feedback {
 public:
  bool State = true;
  const char* Kind() const override { return "SetActive"; }

 protected:
  void Begin(Node& target) override { target.SetActive(State); }
};

}  // namespace platform
