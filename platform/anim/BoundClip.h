#pragma once
// A clip resolved against one node: the accessors of each of its tracks, looked up once when an
// animator enters a state rather than on every frame. Tracks whose address names nothing under
// the root are skipped (and logged once, when bound).
#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/PropertyRegistry.h"

namespace platform {

class BoundClip {
 public:
  BoundClip() = default;
  BoundClip(std::shared_ptr<const AnimationClip> clip, Node& root);

  const AnimationClip* Clip() const { return _clip.get(); }
  const std::shared_ptr<const AnimationClip>& SharedClip() const { return _clip; }
  explicit operator bool() const { return _clip != nullptr; }

  // Writes every bound track's value at the clip time (already wrapped into the clip).
  void Apply(float clipTime) const;
  int BoundTrackCount() const;

 private:
  std::shared_ptr<const AnimationClip> _clip;
  std::vector<FloatAccessor> _floats;    // parallel to the clip's float tracks
  std::vector<SpriteAccessor> _sprites;  // parallel to its sprite tracks
};

}  // namespace platform
