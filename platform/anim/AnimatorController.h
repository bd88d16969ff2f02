#pragma once
// An animator controller: parameters, named states that play clips, and transitions between
// states taken when their conditions on the parameters hold. One layer; built in code:
//
//   auto controller = std::make_shared<AnimatorController>("Unit");
//   controller->AddBool("Run");
//   controller->AddTrigger("Attack");
//   controller->AddState("Idle", idleClip);                 // the first state is the default
//   controller->AddState("Run", runClip);
//   auto& attack = controller->AddState("Attack", attackClip);
//   controller->AddTransition("Idle", "Run").If("Run");
//   controller->AddTransition("Run", "Idle").IfNot("Run");
//   controller->AddAnyStateTransition("Attack").If("Attack");
//   attack.AddTransition("Idle").ExitAt(1.f);               // back once the clip has played
//
// Transitions are checked once per animator update, those from any state first, then the
// current state's in the order they were added; the first whose conditions all hold (and whose
// exit time has been reached, when it has one) is taken, and it consumes the triggers its
// conditions name. A transition with neither a condition nor an exit time is never taken. The
// switch is immediate: Duration is kept as data, and states do not blend.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationHash.h"
#include "platform/anim/RuntimeAnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace platform {

// The numbering data files and editor lists use.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string Name;
  int NameHash = 0;
  AnimatorControllerParameterType Type = AnimatorControllerParameterType::Trigger;
  float DefaultFloat = 0;
  int DefaultInt = 0;
  bool DefaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater, Less, Equals and
// NotEqual compare an int or float parameter with the threshold. A condition on a parameter the
// controller lacks, or of the wrong type, never holds.
struct AnimatorCondition {
  AnimatorConditionMode Mode = AnimatorConditionMode::If;
  std::string Parameter;
  float Threshold = 0;
};

struct AnimatorStateTransition {
  std::string Destination;
  std::vector<AnimatorCondition> Conditions;
  bool HasExitTime = false;
  float ExitTime = 1;     // normalised time of the source state
  float Duration = 0;     // seconds; kept as data, the switch is immediate
  float Offset = 0;       // normalised time the destination starts at
  bool CanTransitionToSelf = true;  // for transitions from any state

  AnimatorStateTransition& If(std::string parameter) { return Add(AnimatorConditionMode::If, std::move(parameter), 0); }
  AnimatorStateTransition& IfNot(std::string parameter) {
    return Add(AnimatorConditionMode::IfNot, std::move(parameter), 0);
  }
  AnimatorStateTransition& Greater(std::string parameter, float threshold) {
    return Add(AnimatorConditionMode::Greater, std::move(parameter), threshold);
  }
  AnimatorStateTransition& Less(std::string parameter, float threshold) {
    return Add(AnimatorConditionMode::Less, std::move(parameter), threshold);
  }
  AnimatorStateTransition& Equals(std::string parameter, float value) {
    return Add(AnimatorConditionMode::Equals, std::move(parameter), value);
  }
  AnimatorStateTransition& NotEqual(std::string parameter, float value) {
    return Add(AnimatorConditionMode::NotEqual, std::move(parameter), value);
  }
  AnimatorStateTransition& ExitAt(float normalizedTime) {
    HasExitTime = true;
    ExitTime = normalizedTime;
    return *this;
  }
  AnimatorStateTransition& WithDuration(float seconds) {
    Duration = seconds;
    return *this;
  }
  AnimatorStateTransition& WithOffset(float normalizedTime) {
    Offset = normalizedTime;
    return *this;
  }

 private:
  AnimatorStateTransition& Add(AnimatorConditionMode mode, std::string parameter, float threshold) {
    Conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
  }
};

class AnimatorState {
 public:
  AnimatorState(std::string name, std::shared_ptr<AnimationClip> motion)
      : Motion(std::move(motion)), _name(std::move(name)), _nameHash(StringToHash(_name)) {}

  const std::string& Name() const { return _name; }
  int NameHash() const { return _nameHash; }

  std::shared_ptr<AnimationClip> Motion;  // may be null: the state plays nothing for 1 s
  float Speed = 1;
  std::string Tag;

  // The returned reference stays valid while the state lives.
  AnimatorStateTransition& AddTransition(std::string destination);
  const std::deque<AnimatorStateTransition>& Transitions() const { return _transitions; }
  std::deque<AnimatorStateTransition>& Transitions() { return _transitions; }

  // Adds a behaviour prototype of class T (copy-constructible) and returns it for configuring.
  template <class T>
  T& AddBehaviour() {
    auto prototype = std::make_shared<T>();
    T& ref = *prototype;
    auto clone = [](const StateMachineBehaviour& b) -> std::unique_ptr<StateMachineBehaviour> {
      return std::make_unique<T>(static_cast<const T&>(b));
    };
    _behaviours.push_back(Prototype{prototype, clone});
    return ref;
  }
  size_t BehaviourCount() const { return _behaviours.size(); }
  // A fresh copy of every prototype, for one animator.
  std::vector<std::unique_ptr<StateMachineBehaviour>> InstantiateBehaviours() const;

 private:
  struct Prototype {
    std::shared_ptr<StateMachineBehaviour> Object;
    std::function<std::unique_ptr<StateMachineBehaviour>(const StateMachineBehaviour&)> Clone;
  };
  std::string _name;
  int _nameHash;
  std::deque<AnimatorStateTransition> _transitions;
  std::vector<Prototype> _behaviours;
};

class AnimatorController final : public RuntimeAnimatorController {
 public:
  AnimatorController() = default;
  explicit AnimatorController(std::string name) { Name = std::move(name); }

  const AnimatorController* Graph() const override { return this; }

  // Parameters. Adding a name twice keeps the first.
  AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
  AnimatorControllerParameter& AddBool(std::string name, bool defaultValue = false);
  AnimatorControllerParameter& AddInt(std::string name, int defaultValue = 0);
  AnimatorControllerParameter& AddFloat(std::string name, float defaultValue = 0);
  AnimatorControllerParameter& AddTrigger(std::string name);
  const std::vector<AnimatorControllerParameter>& Parameters() const { return _parameters; }
  // -1 when absent.
  int ParameterIndex(int nameHash) const;

  // States. The first state added is the default until SetDefaultState names another. The
  // returned reference stays valid while the controller lives.
  AnimatorState& AddState(std::string name, std::shared_ptr<AnimationClip> motion = nullptr);
  // False (and logged) when no state has the name.
  bool SetDefaultState(std::string_view name);
  int DefaultStateIndex() const { return _defaultState; }
  size_t StateCount() const { return _states.size(); }
  const AnimatorState& StateAt(size_t index) const { return *_states[index]; }
  AnimatorState& StateAt(size_t index) { return *_states[index]; }
  // -1 when absent.
  int StateIndex(int nameHash) const;
  AnimatorState* FindState(std::string_view name);

  // Transitions. From a named state (logged and parked on a dummy when the state is absent,
  // so a builder chain never dereferences nothing) and from any state.
  AnimatorStateTransition& AddTransition(std::string_view from, std::string to);
  AnimatorStateTransition& AddAnyStateTransition(std::string to);
  const std::deque<AnimatorStateTransition>& AnyStateTransitions() const { return _anyState; }

 private:
  std::vector<AnimatorControllerParameter> _parameters;
  std::vector<std::unique_ptr<AnimatorState>> _states;
  std::deque<AnimatorStateTransition> _anyState;
  AnimatorStateTransition _discarded;
  int _defaultState = -1;
};

}  // namespace platform
