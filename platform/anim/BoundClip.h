#pragma once
// A clip resolved against one node: the accessors of each of its tracks, looked up once when an
// animator enters a state rather than on every frame. Tracks whose address names nothing under
// the root are skipped (and logged once, when bound).
//
// Copies share the resolved accessors. Apply holds its own reference while it writes, so a
// write that resets the animator holding this binding (a track that switches off the
// animator's node) cannot pull the accessors from under it.
#include <memory>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/PropertyRegistry.h"

namespace platform {

class BoundClip {
 public:
  BoundClip() = default;
  BoundClip(std::shared_ptr<const AnimationClip> clip, Node& root);

  const AnimationClip* Clip() const { return _bound ? _bound->Clip.get() : nullptr; }
  std::shared_ptr<const AnimationClip> SharedClip() const { return _bound ? _bound->Clip : nullptr; }
  explicit operator bool() const { return _bound != nullptr; }

  // Writes every bound track's value at the clip time (already wrapped into the clip).
  void Apply(float clipTime) const;
  int BoundTrackCount() const;

 private:
  struct Bound {
    std::shared_ptr<const AnimationClip> Clip;
    std::vector<FloatAccessor> Floats;    // parallel to the clip's float tracks
    std::vector<SpriteAccessor> Sprites;  // parallel to its sprite tracks
  };
  std::shared_ptr<const Bound> _bound;
};

}  // namespace platform
