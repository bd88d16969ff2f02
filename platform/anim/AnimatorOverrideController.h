#pragma once
// A controller that plays another controller's graph with some clips replaced, matched by the
// original clip's name. Monsters and pets share one unit graph and differ only in their clips.
//
//   auto slime = std::make_shared<AnimatorOverrideController>(unitController);
//   slime->SetOverride("Attack", slimeAttackClip);
//
// Overrides take effect for states entered after the change. The base may itself be an
// override controller.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/RuntimeAnimatorController.h"

namespace platform {

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController() = default;
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> base) : _base(std::move(base)) {
    if (_base) Name = _base->Name + " (override)";
  }

  const std::shared_ptr<RuntimeAnimatorController>& Base() const { return _base; }
  void SetBase(std::shared_ptr<RuntimeAnimatorController> base) { _base = std::move(base); }

  const AnimatorController* Graph() const override { return _base ? _base->Graph() : nullptr; }
  std::shared_ptr<const AnimationClip> ClipFor(const std::shared_ptr<AnimationClip>& original) const override;

  // A null clip removes the override.
  void SetOverride(const std::string& originalClipName, std::shared_ptr<AnimationClip> clip);
  // Null when the clip is not overridden here.
  std::shared_ptr<AnimationClip> GetOverride(const std::string& originalClipName) const;
  int OverridesCount() const { return static_cast<int>(_overrides.size()); }
  // Every clip of the base graph with its replacement here (null when not overridden).
  std::vector<std::pair<std::shared_ptr<const AnimationClip>, std::shared_ptr<AnimationClip>>> GetOverrides() const;

 private:
  std::shared_ptr<RuntimeAnimatorController> _base;
  std::map<std::string, std::shared_ptr<AnimationClip>, std::less<>> _overrides;
};

}  // namespace platform
