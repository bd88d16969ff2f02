/*
 * Runs the state machine of one animator. Advance is the hub: it enters a requested or default
 * state, or else moves the time on, samples the clip, raises events and looks for a transition.
 * Indices from the controller's graph also address _values and _behaviours, so both are rebuilt
 * when the controller changes. Sampling and callbacks can reset the animator in mid-update, so
 * SetController and Rebind bump _generation, and the code that called out compares it and stops if
 * it moved.
 */
#include "platform/anim/Animator.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/util/Log.h"

namespace platform {

namespace {

const char* TypeName(AnimatorControllerParameterType t) {
  switch (t) {
    case AnimatorControllerParameterType::Float: return "float";
    case AnimatorControllerParameterType::Int: return "int";
    case AnimatorControllerParameterType::Bool: return "bool";
    case AnimatorControllerParameterType::Trigger: return "trigger";
  }
  return "?";
}

const std::vector<AnimatorControllerParameter> kNoParameters;

}  // namespace

// The values and the behaviour table are sized here and indexed like the graph, so the graph needs
// its parameters and states before it is set: ones added later have no slot yet. The old state is
// dropped without OnStateExit.
void Animator::SetController(std::shared_ptr<RuntimeAnimatorController> controller) {
  _controller = std::move(controller);
  ++_generation;
  _state = -1;
  _time = 0;
  _pending.reset();
  _bound = BoundClip();
  auto table = std::make_shared<BehaviourTable>();
  if (const AnimatorController* graph = Graph())
    for (size_t i = 0; i < graph->StateCount(); ++i) table->push_back(graph->StateAt(i).InstantiateBehaviours());
  _behaviours = std::move(table);
  ResetValues();
}

// Writes one Value per parameter in the graph's order, so ParameterIndex serves both lists.
// Pointers that Find returned earlier are no longer good after this.
void Animator::ResetValues() {
  _values.clear();
  const AnimatorController* graph = Graph();
  if (graph == nullptr) return;
  for (const auto& p : graph->Parameters()) _values.push_back(Value{p.DefaultFloat, p.DefaultInt, p.DefaultBool});
}

// Keeps the behaviour copies, so fields a behaviour has changed keep their values, but drops a
// waiting Play request. The next update finds _state at -1 and enters the default state.
void Animator::Rebind() {
  ++_generation;
  _state = -1;
  _time = 0;
  _pending.reset();
  _bound = BoundClip();
  ResetValues();
}

void Animator::OnDisable() { Rebind(); }

const std::vector<AnimatorControllerParameter>& Animator::Parameters() const {
  const AnimatorController* graph = Graph();
  return graph ? graph->Parameters() : kNoParameters;
}

// The type has to match exactly: a trigger and a bool both live in Value::B, yet SetBool on a
// trigger is refused. op is the setter's name for the warning.
Animator::Value* Animator::Find(int hash, AnimatorControllerParameterType type, const char* op) {
  const AnimatorController* graph = Graph();
  if (graph == nullptr) return nullptr;
  int index = graph->ParameterIndex(hash);
  if (index < 0) {
    Log::Warning(std::string("Animator on '") + GetNode().Name() + "': " + op + " of a parameter the controller '" +
                 _controller->Name + "' does not have (hash " + std::to_string(hash) + ")");
    return nullptr;
  }
  const auto& p = graph->Parameters()[static_cast<size_t>(index)];
  if (p.Type != type) {
    Log::Warning(std::string("Animator on '") + GetNode().Name() + "': " + op + " of '" + p.Name + "', a " +
                 TypeName(p.Type) + " parameter");
    return nullptr;
  }
  return &_values[static_cast<size_t>(index)];
}

const Animator::Value* Animator::Find(int hash, AnimatorControllerParameterType type) const {
  const AnimatorController* graph = Graph();
  if (graph == nullptr) return nullptr;
  int index = graph->ParameterIndex(hash);
  if (index < 0 || graph->Parameters()[static_cast<size_t>(index)].Type != type) return nullptr;
  return &_values[static_cast<size_t>(index)];
}

void Animator::SetBool(int hash, bool value) {
  if (Value* v = Find(hash, AnimatorControllerParameterType::Bool, "SetBool")) v->B = value;
}
bool Animator::GetBool(int hash) const {
  const Value* v = Find(hash, AnimatorControllerParameterType::Bool);
  return v ? v->B : false;
}
void Animator::SetInteger(int hash, int value) {
  if (Value* v = Find(hash, AnimatorControllerParameterType::Int, "SetInteger")) v->I = value;
}
int Animator::GetInteger(int hash) const {
  const Value* v = Find(hash, AnimatorControllerParameterType::Int);
  return v ? v->I : 0;
}
void Animator::SetFloat(int hash, float value) {
  if (Value* v = Find(hash, AnimatorControllerParameterType::Float, "SetFloat")) v->F = value;
}
float Animator::GetFloat(int hash) const {
  const Value* v = Find(hash, AnimatorControllerParameterType::Float);
  return v ? v->F : 0.f;
}
void Animator::SetTrigger(int hash) {
  if (Value* v = Find(hash, AnimatorControllerParameterType::Trigger, "SetTrigger")) v->B = true;
}
void Animator::ResetTrigger(int hash) {
  if (Value* v = Find(hash, AnimatorControllerParameterType::Trigger, "ResetTrigger")) v->B = false;
}
bool Animator::IsTriggerSet(int hash) const {
  const Value* v = Find(hash, AnimatorControllerParameterType::Trigger);
  return v ? v->B : false;
}

bool Animator::HasState(int stateNameHash) const {
  const AnimatorController* graph = Graph();
  return graph != nullptr && graph->StateIndex(stateNameHash) >= 0;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
  const AnimatorController* graph = Graph();
  // Checked here as well so that the warning can give the name, which the hash overload does not
  // have. Without a controller the call goes on to that overload, which returns quietly.
  if (graph != nullptr && graph->StateIndex(StringToHash(stateName)) < 0) {
    Log::Warning("Animator on '" + GetNode().Name() + "': no state '" + std::string(stateName) + "' to play");
    return;
  }
  Play(StringToHash(stateName), normalizedTime);
}

void Animator::Play(int stateNameHash, float normalizedTime) {
  const AnimatorController* graph = Graph();
  if (graph == nullptr) return;
  int index = graph->StateIndex(stateNameHash);
  if (index < 0) {
    Log::Warning("Animator on '" + GetNode().Name() + "': no state with hash " + std::to_string(stateNameHash) +
                 " to play");
    return;
  }
  _pending = PlayRequest{index, normalizedTime};
}

// A state without a clip counts as one second long, so its normalized time equals its seconds and
// exit times still work.
float Animator::StateLength() const {
  if (_state < 0) return 0;
  if (const AnimationClip* clip = _bound.Clip()) return clip->Length;
  return 1.f;
}

// Not wrapped for loops: 0.75 s into a 0.5 s clip gives 1.5. A zero length cannot be divided by,
// so such a state counts as finished, at 1.
float Animator::NormalizedTime() const {
  float length = StateLength();
  if (length <= 0) return _state >= 0 ? 1.f : 0.f;
  return static_cast<float>(_time / length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  AnimatorStateInfo info;
  const AnimatorController* graph = Graph();
  if (graph == nullptr || _state < 0) return info;
  const AnimatorState& s = graph->StateAt(static_cast<size_t>(_state));
  info.Name = s.Name();
  info.ShortNameHash = s.NameHash();
  info.NameHash = s.NameHash();
  info.TagHash = s.Tag.empty() ? 0 : StringToHash(s.Tag);
  info.NormalizedTime = NormalizedTime();
  info.Length = StateLength();
  info.Speed = s.Speed;
  info.Loop = _bound.Clip() != nullptr && _bound.Clip()->Loop;
  return info;
}

// Needs a controller. An unknown parameter, or a mode that does not suit the parameter's type,
// gives false and so blocks the transition. IfNot takes bools alone, so an unset trigger does not
// satisfy it.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
  const AnimatorController* graph = Graph();
  int index = graph->ParameterIndex(StringToHash(c.Parameter));
  if (index < 0) return false;
  const auto& p = graph->Parameters()[static_cast<size_t>(index)];
  const Value& v = _values[static_cast<size_t>(index)];
  using T = AnimatorControllerParameterType;
  switch (c.Mode) {
    case AnimatorConditionMode::If: return (p.Type == T::Bool || p.Type == T::Trigger) && v.B;
    case AnimatorConditionMode::IfNot: return p.Type == T::Bool && !v.B;
    case AnimatorConditionMode::Greater:
      // Ints are compared as floats: against a threshold of 2.5, the value 3 passes and 2 does
      // not. A bool or trigger gives false.
      return p.Type == T::Float ? v.F > c.Threshold : p.Type == T::Int && static_cast<float>(v.I) > c.Threshold;
    case AnimatorConditionMode::Less:
      return p.Type == T::Float ? v.F < c.Threshold : p.Type == T::Int && static_cast<float>(v.I) < c.Threshold;
    case AnimatorConditionMode::Equals:
      return p.Type == T::Float ? v.F == c.Threshold : p.Type == T::Int && static_cast<float>(v.I) == c.Threshold;
    case AnimatorConditionMode::NotEqual:
      return p.Type == T::Float ? v.F != c.Threshold : p.Type == T::Int && static_cast<float>(v.I) != c.Threshold;
  }
  return false;
}

bool Animator::TransitionHolds(const AnimatorStateTransition& t, bool fromAnyState) const {
  // Otherwise such a transition would pass the checks below and be taken at once.
  if (t.Conditions.empty() && !t.HasExitTime) return false;
  // Without this, an any-state transition whose bool stays true would enter its destination again
  // on each update and hold it at its start.
  if (fromAnyState && !t.CanTransitionToSelf && Graph()->StateIndex(StringToHash(t.Destination)) == _state)
    return false;
  // The time runs on across loops, so an exit time of 0.75 on a 2 s clip passes from 1.5 s on, in
  // later loops too.
  if (t.HasExitTime && NormalizedTime() < t.ExitTime) return false;
  for (const auto& c : t.Conditions)
    if (!ConditionHolds(c)) return false;
  return true;
}

// Clears the triggers this transition tests and leaves others set. Advance calls it before the
// exit and enter callbacks, so a trigger set by a callback is still there for the next update.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
  const AnimatorController* graph = Graph();
  for (const auto& c : t.Conditions) {
    int index = graph->ParameterIndex(StringToHash(c.Parameter));
    if (index >= 0 && graph->Parameters()[static_cast<size_t>(index)].Type == AnimatorControllerParameterType::Trigger)
      _values[static_cast<size_t>(index)].B = false;
  }
}

void Animator::Sample() {
  if (const AnimationClip* clip = _bound.Clip()) _bound.Apply(clip->WrapTime(static_cast<float>(_time)));
}

bool Animator::RaiseEvents(double from, double to, bool includeFrom) {
  const AnimationClip* clip = _bound.Clip();
  if (clip == nullptr || clip->Events().empty() || OnAnimationEvent.Empty()) return true;
  // The bound clip keeps the clip alive while listeners run, even if one swaps the controller.
  std::shared_ptr<const AnimationClip> keep = _bound.SharedClip();
  std::vector<const AnimationEvent*> passed;
  keep->EventsBetween(from, to, includeFrom, passed);
  uint64_t generation = _generation;
  for (const AnimationEvent* e : passed) {
    OnAnimationEvent.Invoke(*e);
    // The remaining events are dropped, since they belong to a state that is no longer playing.
    if (generation != _generation) return false;
  }
  return true;
}

// Runs while _state is still the old one. The info is taken once beforehand, so each behaviour
// gets the same snapshot.
bool Animator::ExitState() {
  if (_state < 0) return true;
  AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  std::shared_ptr<BehaviourTable> table = _behaviours;
  uint64_t generation = _generation;
  for (auto& b : (*table)[static_cast<size_t>(_state)]) {
    b->OnStateExit(*this, info);
    if (generation != _generation) return false;
  }
  return true;
}

// Puts the state, time and clip in place before calling out, so callbacks that query the animator
// see the new state.
bool Animator::EnterState(int index, double seconds) {
  const AnimatorController* graph = Graph();
  const AnimatorState& s = graph->StateAt(static_cast<size_t>(index));
  _state = index;
  _time = seconds;
  _bound = BoundClip(_controller->ClipFor(s.Motion), GetNode());
  const uint64_t generation = _generation;
  // A clip may switch off the animator's own node, which resets the animator.
  Sample();
  if (generation != _generation) return false;
  AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  std::shared_ptr<BehaviourTable> table = _behaviours;
  for (auto& b : (*table)[static_cast<size_t>(index)]) {
    b->OnStateEnter(*this, info);
    if (generation != _generation) return false;
  }
  // Later updates raise events after their start time and up to their end, so one exactly at the
  // entry time has to be raised here, such as an event at 0 in a state entered at 0.
  return RaiseEvents(seconds, seconds, true);
}

void Animator::Update() {
  Advance(UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::Advance(float deltaTime) {
  const AnimatorController* graph = Graph();
  if (graph == nullptr || graph->StateCount() == 0) return;
  // Holds the graph alive for the whole update, whatever a callback does to the animator.
  std::shared_ptr<RuntimeAnimatorController> keep = _controller;
  const uint64_t generation = _generation;

  bool entered = false;
  if (_pending) {
    PlayRequest request = *_pending;
    // Cleared before any callback runs, so a Play made from OnStateExit or OnStateEnter is kept
    // for the next update.
    _pending.reset();
    const AnimatorState& s = graph->StateAt(static_cast<size_t>(request.State));
    // When this is true, entered stays false and the time moves on below, so calling Play with the
    // same state each frame does not restart it.
    const bool carryOn = request.NormalizedTime == KeepTime && request.State == _state;
    if (!carryOn) {
      float length = 1.f;
      if (auto clip = _controller->ClipFor(s.Motion)) length = clip->Length;
      // KeepTime is minus infinity and must not reach the multiplication. A request for 0.5 on a 2
      // s clip starts at 1 s.
      double start = request.NormalizedTime == KeepTime ? 0.0 : static_cast<double>(request.NormalizedTime) * length;
      if (!ExitState() || !EnterState(request.State, start)) return;
      entered = true;
    }
  } else if (_state < 0) {
    if (graph->DefaultStateIndex() < 0) return;
    if (!EnterState(graph->DefaultStateIndex(), 0)) return;
    entered = true;
  }

  if (!entered) {
    const AnimatorState& s = graph->StateAt(static_cast<size_t>(_state));
    double before = _time;
    // Both speeds multiply: a delta of 0.02 with speeds 2 and 0.5 adds 0.02. A negative product
    // moves the time back.
    _time += static_cast<double>(deltaTime) * Speed * s.Speed;
    Sample();
    // After a reset _state is -1 and must not be used as an index below.
    if (generation != _generation) return;
    // A step back in time raises no events.
    if (_time >= before) {
      if (!RaiseEvents(before, _time, false)) return;
    }

    // Any-state transitions are tried before the state's own, each list in order, and the first
    // that holds wins. At most one is taken per update.
    const AnimatorStateTransition* taken = nullptr;
    for (const auto& t : graph->AnyStateTransitions())
      if (TransitionHolds(t, true)) {
        taken = &t;
        break;
      }
    if (taken == nullptr)
      for (const auto& t : graph->StateAt(static_cast<size_t>(_state)).Transitions())
        if (TransitionHolds(t, false)) {
          taken = &t;
          break;
        }
    if (taken != nullptr) {
      int destination = graph->StateIndex(StringToHash(taken->Destination));
      if (destination < 0) {
        Log::Warning("Animator on '" + GetNode().Name() + "': a transition leads to the missing state '" +
                     taken->Destination + "'");
      } else {
        ConsumeTriggers(*taken);
        const AnimatorState& d = graph->StateAt(static_cast<size_t>(destination));
        float length = 1.f;
        if (auto clip = _controller->ClipFor(d.Motion)) length = clip->Length;
        // Offset is a fraction of the new clip's length: 0.25 on a 2 s clip enters at 0.5 s.
        if (!ExitState() || !EnterState(destination, static_cast<double>(taken->Offset) * length)) return;
      }
    }
  }

  if (generation != _generation || _state < 0) return;
  // Taken after any transition, so OnStateUpdate goes to the state that is current now, even one
  // entered in this update.
  AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
  std::shared_ptr<BehaviourTable> table = _behaviours;
  for (auto& b : (*table)[static_cast<size_t>(_state)]) {
    b->OnStateUpdate(*this, info);
    if (generation != _generation) return;
  }
}

}  // namespace platform
