#include "platform/anim/BoundClip.h"

#include "platform/util/Log.h"

namespace platform {

BoundClip::BoundClip(std::shared_ptr<const AnimationClip> clip, Node& root) : _clip(std::move(clip)) {
  if (!_clip) return;
  const PropertyRegistry& registry = PropertyRegistry::Instance();
  for (const auto& track : _clip->FloatTracks()) {
    FloatAccessor a = registry.ResolveFloat(root, track.Path);
    if (!a)
      Log::Warning("Clip '" + _clip->Name + "' on '" + root.Name() + "': nothing animatable at '" +
                   track.Path.ToString() + "'");
    _floats.push_back(std::move(a));
  }
  for (const auto& track : _clip->SpriteTracks()) {
    SpriteAccessor a = registry.ResolveSprite(root, track.Path);
    if (!a)
      Log::Warning("Clip '" + _clip->Name + "' on '" + root.Name() + "': no sprite at '" +
                   track.Path.ToString() + "'");
    _sprites.push_back(std::move(a));
  }
}

void BoundClip::Apply(float clipTime) const {
  if (!_clip) return;
  const auto& floats = _clip->FloatTracks();
  for (size_t i = 0; i < floats.size(); ++i)
    if (_floats[i]) _floats[i].Set(floats[i].Curve.Evaluate(clipTime));
  const auto& sprites = _clip->SpriteTracks();
  for (size_t i = 0; i < sprites.size(); ++i)
    if (_sprites[i]) _sprites[i].Set(AnimationClip::SpriteAt(sprites[i], clipTime));
}

int BoundClip::BoundTrackCount() const {
  int n = 0;
  for (auto& a : _floats) n += static_cast<bool>(a);
  for (auto& a : _sprites) n += static_cast<bool>(a);
  return n;
}

}  // namespace platform
