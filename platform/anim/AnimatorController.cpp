/*
 * Builds the graph an Animator plays: parameters, states and the transitions between them. The add
 * methods hand back a reference for the caller to finish setting up, and lookups go by name hash
 * and give a position, or -1 for a miss. The animator indexes its own values and behaviour lists
 * by those positions, so the order must not change while a controller is in use.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/util/Log.h"

namespace platform {

// Asks ClipFor rather than reading the state's motion directly, so the list matches what an
// animator plays. States without a clip are skipped, and a clip shared by several states is listed
// once.
std::vector<std::shared_ptr<const AnimationClip>> RuntimeAnimatorController::AnimationClips() const {
  std::vector<std::shared_ptr<const AnimationClip>> clips;
  const AnimatorController* graph = Graph();
  if (graph == nullptr) return clips;
  for (size_t i = 0; i < graph->StateCount(); ++i) {
    std::shared_ptr<const AnimationClip> clip = ClipFor(graph->StateAt(i).Motion);
    if (clip && std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(std::move(clip));
  }
  return clips;
}

// The destination stays a name until the animator looks it up, so the state it leads to may be
// added later.
AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
  _transitions.emplace_back();
  _transitions.back().Destination = std::move(destination);
  return _transitions.back();
}

// Clones the prototypes in their order, so animators playing the same controller do not share
// behaviour objects.
std::vector<std::unique_ptr<StateMachineBehaviour>> AnimatorState::InstantiateBehaviours() const {
  std::vector<std::unique_ptr<StateMachineBehaviour>> copies;
  copies.reserve(_behaviours.size());
  for (const Prototype& p : _behaviours) copies.push_back(p.Clone(*p.Object));
  return copies;
}

// A name already present gives back the first parameter with its type unchanged; AddBool, AddInt
// or AddFloat then overwrites its default.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
  int hash = StringToHash(name);
  if (int existing = ParameterIndex(hash); existing >= 0) return _parameters[static_cast<size_t>(existing)];
  AnimatorControllerParameter p;
  p.Name = std::move(name);
  p.NameHash = hash;
  p.Type = type;
  _parameters.push_back(std::move(p));
  return _parameters.back();
}

AnimatorControllerParameter& AnimatorController::AddBool(std::string name, bool defaultValue) {
  auto& p = AddParameter(std::move(name), AnimatorControllerParameterType::Bool);
  p.DefaultBool = defaultValue;
  return p;
}

AnimatorControllerParameter& AnimatorController::AddInt(std::string name, int defaultValue) {
  auto& p = AddParameter(std::move(name), AnimatorControllerParameterType::Int);
  p.DefaultInt = defaultValue;
  return p;
}

AnimatorControllerParameter& AnimatorController::AddFloat(std::string name, float defaultValue) {
  auto& p = AddParameter(std::move(name), AnimatorControllerParameterType::Float);
  p.DefaultFloat = defaultValue;
  return p;
}

AnimatorControllerParameter& AnimatorController::AddTrigger(std::string name) {
  return AddParameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

int AnimatorController::ParameterIndex(int nameHash) const {
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].NameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// On a repeated name the new motion is dropped. Each state is its own heap object, so the returned
// reference stays good while more states are added.
AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<AnimationClip> motion) {
  if (AnimatorState* existing = FindState(name)) {
    Log::Warning("AnimatorController '" + Name + "': state '" + name + "' added twice; the first is kept");
    return *existing;
  }
  _states.push_back(std::make_unique<AnimatorState>(std::move(name), std::move(motion)));
  // The first state added is the default until SetDefaultState names another.
  if (_defaultState < 0) _defaultState = 0;
  return *_states.back();
}

bool AnimatorController::SetDefaultState(std::string_view name) {
  int index = StateIndex(StringToHash(name));
  if (index < 0) {
    Log::Warning("AnimatorController '" + Name + "': no state '" + std::string(name) + "' to make the default");
    return false;
  }
  _defaultState = index;
  return true;
}

int AnimatorController::StateIndex(int nameHash) const {
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i]->NameHash() == nameHash) return static_cast<int>(i);
  return -1;
}

AnimatorState* AnimatorController::FindState(std::string_view name) {
  int index = StateIndex(StringToHash(name));
  return index < 0 ? nullptr : _states[static_cast<size_t>(index)].get();
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string_view from, std::string to) {
  AnimatorState* source = FindState(from);
  if (source == nullptr) {
    Log::Warning("AnimatorController '" + Name + "': no state '" + std::string(from) + "' to leave from");
    // The caller can go on filling in this transition, though it belongs to no state. Resetting it
    // first keeps the settings of an earlier discarded one from showing through.
    _discarded = AnimatorStateTransition{};
    return _discarded;
  }
  return source->AddTransition(std::move(to));
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  _anyState.emplace_back();
  _anyState.back().Destination = std::move(to);
  return _anyState.back();
}

}  // namespace platform
