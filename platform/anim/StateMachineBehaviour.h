#pragma once
// A behaviour attached to an animator state: called when an animator enters the state, on every
// update it spends there, and when it leaves it.
//
// A state holds prototypes; every animator that takes the controller gets its own copies
// (made with T's copy constructor), so a behaviour may keep per-animator state in its fields.
// On a transition from A to B, A's OnStateExit runs before B's OnStateEnter.
#include <string>
#include <string_view>

#include "platform/anim/AnimationHash.h"

namespace platform {

class Animator;

struct AnimatorStateInfo {
  std::string Name;
  int ShortNameHash = 0;
  int NameHash = 0;  // one layer only: the same as ShortNameHash
  int TagHash = 0;
  // Seconds played divided by the clip's length; the integer part counts completed loops, and a
  // clip that does not loop goes past 1 while the state holds its end.
  float NormalizedTime = 0;
  float Length = 0;  // seconds; a state without a clip counts as 1 s long
  float Speed = 1;
  bool Loop = false;

  bool IsName(std::string_view name) const { return StringToHash(name) == ShortNameHash; }
  bool IsTag(std::string_view tag) const { return StringToHash(tag) == TagHash; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {}
  virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) {}
};

}  // namespace platform
