/*
 * Turns a clip's track addresses into accessors under one node, then writes sampled values through
 * them. The constructor does the lookups and logs the failures. Apply relies on accessor i
 * belonging to track i, so the clip's track lists must keep their size while it is bound.
 */
#include "platform/anim/BoundClip.h"

#include "platform/util/Log.h"

namespace platform {

BoundClip::BoundClip(std::shared_ptr<const AnimationClip> clip, Node& root) {
  if (!clip) return;
  auto bound = std::make_shared<Bound>();
  bound->Clip = std::move(clip);
  const AnimationClip& c = *bound->Clip;
  const PropertyRegistry& registry = PropertyRegistry::Instance();
  for (const auto& track : c.FloatTracks()) {
    FloatAccessor a = registry.ResolveFloat(root, track.Path);
    if (!a)
      Log::Warning("Clip '" + c.Name + "' on '" + root.Name() + "': nothing animatable at '" + track.Path.ToString() +
                   "'");
    // An unresolved accessor is stored too, since dropping it would shift the later ones onto the
    // wrong tracks.
    bound->Floats.push_back(std::move(a));
  }
  for (const auto& track : c.SpriteTracks()) {
    SpriteAccessor a = registry.ResolveSprite(root, track.Path);
    if (!a)
      Log::Warning("Clip '" + c.Name + "' on '" + root.Name() + "': no sprite at '" + track.Path.ToString() + "'");
    bound->Sprites.push_back(std::move(a));
  }
  _bound = std::move(bound);
}

void BoundClip::Apply(float clipTime) const {
  std::shared_ptr<const Bound> bound = _bound;
  if (!bound) return;
  const auto& floats = bound->Clip->FloatTracks();
  for (size_t i = 0; i < floats.size(); ++i)
    if (bound->Floats[i]) bound->Floats[i].Set(floats[i].Curve.Evaluate(clipTime));
  const auto& sprites = bound->Clip->SpriteTracks();
  for (size_t i = 0; i < sprites.size(); ++i)
    if (bound->Sprites[i]) bound->Sprites[i].Set(AnimationClip::SpriteAt(sprites[i], clipTime));
}

int BoundClip::BoundTrackCount() const {
  if (!_bound) return 0;
  int n = 0;
  // A resolved accessor converts to 1, so three float tracks with one unresolved, plus one
  // resolved sprite track, count as 3.
  for (auto& a : _bound->Floats) n += static_cast<bool>(a);
  for (auto& a : _bound->Sprites) n += static_cast<bool>(a);
  return n;
}

}  // namespace platform
