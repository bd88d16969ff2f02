#pragma once
// The component that plays an animator controller on its node: it keeps the parameter values,
// the current state and its time, takes transitions, samples the state's clip onto the node's
// subtree and calls the state behaviours.
//
// One update (Update each frame, or Advance by hand), in order:
//   1. a Play request made since the last update enters its state (no time passes), else the
//      first update enters the default state at time 0, else the state's time moves on by
//      delta x Speed x the state's speed (scaled or unscaled delta, per UpdateMode)
//   2. the clip is sampled and the events passed since the last update are raised
//   3. unless a state was just entered, the first transition that holds is taken: the old
//      state's OnStateExit, the new one's OnStateEnter, and the new clip is sampled at its start
//   4. OnStateUpdate of the current state's behaviours
//
// Parameters are set by name or by StringToHash(name). Setting a parameter the controller lacks,
// or one of another type, is logged and changes nothing; reading one gives the type's default.
// A trigger stays set until a transition consumes it or ResetTrigger clears it.
//
// Disabling the animator returns it to its start: parameters to their defaults and no current
// state, so a pooled object starts afresh when it is enabled again (no exit callbacks run).
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationHash.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/BoundClip.h"
#include "platform/anim/CallbackList.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/core/Component.h"

namespace platform {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  // Play's default: start the state from its beginning, unless it is the current state, which
  // then carries on.
  static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

  static int StringToHash(std::string_view name) { return platform::StringToHash(name); }

  float Speed = 1;
  AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

  // Replaces what the animator plays: parameters go to the new defaults and the default state is
  // entered on the next update. Null stops the animator.
  void SetController(std::shared_ptr<RuntimeAnimatorController> controller);
  const std::shared_ptr<RuntimeAnimatorController>& Controller() const { return _controller; }
  bool HasController() const { return Graph() != nullptr; }

  // Parameters.
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int hash) const;
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
  int GetInteger(int hash) const;
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int hash) const;
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int hash);
  bool IsTriggerSet(int hash) const;
  // The controller's parameters in its order (empty without a controller).
  const std::vector<AnimatorControllerParameter>& Parameters() const;
  int ParameterCount() const { return static_cast<int>(Parameters().size()); }

  // Enters the state on the next update, at the normalised time (KeepTime: see above). The
  // last request before an update wins. An unknown state is logged and ignored.
  void Play(std::string_view stateName, float normalizedTime = KeepTime);
  void Play(int stateNameHash, float normalizedTime = KeepTime);
  bool HasState(int stateNameHash) const;
  // Back to the default state and the default parameter values, on the next update.
  void Rebind();

  // The state being played; a zeroed info before the first update.
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // The clip the current state plays (after overrides); null when none.
  const AnimationClip* CurrentClip() const { return _bound.Clip(); }

  // One update by the given seconds (Speed and the state's speed apply).
  void Advance(float deltaTime);

  // The per-animator copies of the state behaviours.
  template <class T>
  T* GetBehaviour() const {
    if (!_behaviours) return nullptr;
    for (auto& list : *_behaviours)
      for (auto& b : list)
        if (auto* t = dynamic_cast<T*>(b.get())) return t;
    return nullptr;
  }

  // The events of the clips played, as playback passes them.
  CallbackList<const AnimationEvent&> OnAnimationEvent;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Value {
    float F = 0;
    int I = 0;
    bool B = false;
  };
  struct PlayRequest {
    int State;
    float NormalizedTime;
  };

  const AnimatorController* Graph() const { return _controller ? _controller->Graph() : nullptr; }
  Value* Find(int hash, AnimatorControllerParameterType type, const char* op);
  const Value* Find(int hash, AnimatorControllerParameterType type) const;
  void ResetValues();
  float StateLength() const;
  float NormalizedTime() const;
  bool ConditionHolds(const AnimatorCondition& c) const;
  bool TransitionHolds(const AnimatorStateTransition& t, bool fromAnyState) const;
  void ConsumeTriggers(const AnimatorStateTransition& t);
  // Each returns false when a callback replaced the controller or reset the animator, so the
  // rest of the update must stop.
  bool EnterState(int index, double seconds);
  bool ExitState();
  bool RaiseEvents(double from, double to, bool includeFrom);
  void Sample();

  std::shared_ptr<RuntimeAnimatorController> _controller;
  std::vector<Value> _values;
  // Per state. Shared so that a callback replacing the controller cannot free the behaviour
  // that is running.
  using BehaviourTable = std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>;
  std::shared_ptr<BehaviourTable> _behaviours;
  std::optional<PlayRequest> _pending;
  int _state = -1;
  double _time = 0;  // seconds into the current state
  BoundClip _bound;
  // Bumped whenever the controller is replaced or the animator reset, so an update can tell
  // that a callback pulled the ground from under it.
  uint64_t _generation = 0;
};

}  // namespace platform
