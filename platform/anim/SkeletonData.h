#pragma once
// The animations a skeleton stand-in can play, by name: how long each lasts, which procedural
// motion of the unit's sprite stands in for it, and the events it raises at set times.
//
// Monster and pet visuals name their animations freely ("Idle", "attack_01", "Dead"); a name
// that was not added is still playable: its motion is guessed from the words in it (idle,
// attack, hit/damage, die/dead/death, move/run/walk) and anything else plays a gentle generic
// pulse, each with a default duration. So a visual whose data lacks an animation still shows
// something rather than freezing.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SkeletonMotion {
  Idle,     // a slow bob up and down, looping
  Attack,   // a lunge towards the facing side and back
  Hit,      // a flash of FlashColor and a decaying shake
  Die,      // a fade out while sinking a little; holds invisible at the end
  Move,     // small hops
  Generic,  // a slight swell of the scale
};

struct SkeletonEventData {
  float Time = 0;  // seconds into the animation
  std::string Name;
  int Int = 0;
  float Float = 0;
  std::string String;
};

struct SkeletonAnimationDef {
  std::string Name;
  float Duration = 1;  // seconds of one pass
  SkeletonMotion Motion = SkeletonMotion::Generic;
  // Size of the motion in the body's parent units (0 picks the motion's default): the bob's and
  // hop's height, the lunge's reach, the shake's width, the sink's depth; for Generic the extra
  // scale at the swell's peak.
  float Amplitude = 0;
  std::vector<SkeletonEventData> Events;  // ordered by time

  SkeletonAnimationDef& AddEvent(float time, std::string name);
};

class SkeletonData {
 public:
  SkeletonData() = default;
  explicit SkeletonData(std::string name) : Name(std::move(name)) {}

  std::string Name;

  // Adding a name again replaces the earlier definition.
  SkeletonAnimationDef& Add(std::string name, float duration, SkeletonMotion motion);
  const SkeletonAnimationDef* Find(std::string_view name) const;
  const std::vector<SkeletonAnimationDef>& Animations() const { return _animations; }

  // The definition played for a name: the one added, else the guessed one described above.
  SkeletonAnimationDef Resolve(std::string_view name) const;
  static SkeletonMotion GuessMotion(std::string_view name);
  static float DefaultDuration(SkeletonMotion motion);

  // idle (1.2 s), attack (0.5 s, event "hit" at 0.25 s), hit (0.3 s), die (0.8 s), move (0.6 s).
  static std::shared_ptr<SkeletonData> CreateDefault(std::string name = "Default");

 private:
  std::vector<SkeletonAnimationDef> _animations;
};

}  // namespace platform
