/*
 * Chooses the clip a state plays when one animator graph is reused with different clips. Lookups
 * by clip name try this controller's own map first and then the chain of bases, while the graph
 * itself comes from the base.
 */
#include "platform/anim/AnimatorOverrideController.h"

#include "platform/anim/AnimatorController.h"

namespace platform {

std::shared_ptr<const AnimationClip> AnimatorOverrideController::ClipFor(
    const std::shared_ptr<AnimationClip>& original) const {
  if (original) {
    auto it = _overrides.find(original->Name);
    if (it != _overrides.end()) return it->second;
  }
  // With nested overrides the outermost wins. The base is asked about the original clip, so a
  // replacement is not looked up again. Without a base the original comes back, even when null.
  return _base ? _base->ClipFor(original) : original;
}

void AnimatorOverrideController::SetOverride(const std::string& originalClipName, std::shared_ptr<AnimationClip> clip) {
  if (clip)
    _overrides[originalClipName] = std::move(clip);
  else
    _overrides.erase(originalClipName);
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::GetOverride(const std::string& originalClipName) const {
  auto it = _overrides.find(originalClipName);
  return it == _overrides.end() ? nullptr : it->second;
}

std::vector<std::pair<std::shared_ptr<const AnimationClip>, std::shared_ptr<AnimationClip>>>
AnimatorOverrideController::GetOverrides() const {
  std::vector<std::pair<std::shared_ptr<const AnimationClip>, std::shared_ptr<AnimationClip>>> list;
  const AnimatorController* graph = Graph();
  if (graph == nullptr) return list;
  for (size_t i = 0; i < graph->StateCount(); ++i) {
    const std::shared_ptr<AnimationClip>& original = graph->StateAt(i).Motion;
    if (!original) continue;
    bool seen = false;
    // States may share a clip, so it is listed once, compared by pointer; two clips with the same
    // name both appear, with the same replacement.
    for (auto& [o, _] : list) seen = seen || o == original;
    if (!seen) list.emplace_back(original, GetOverride(original->Name));
  }
  return list;
}

}  // namespace platform
