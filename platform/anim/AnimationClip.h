#pragma once
// A clip: a length, a loop flag, keyframed curves over property addresses (PropertyPath) and
// named events at times.
//
// Float curves drive any float the PropertyRegistry resolves: a node's position, scale,
// rotation and active flag, a graphic's colour channels, a canvas group's alpha. Sprite tracks
// swap a sprite at their keys (each key holds until the next). Clips are built in code:
//
//   auto clip = std::make_shared<AnimationClip>("Attack", 0.5f);
//   clip->AddPosition("Body", {{0, {0, 0}}, {0.25f, {0.4f, 0}}, {0.5f, {0, 0}}})
//        .AddAlpha("Body:Image.color.a", {{0, 1}, {0.5f, 0.5f}})
//        .AddEvent(0.25f, "Hit");
//
// Times are seconds from the clip's start. Sampling a looping clip wraps the time into
// [0, Length); a clip that does not loop holds its end.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/PropertyPath.h"
#include "platform/render/Sprite.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/util/Math.h"

namespace platform {

class Node;

struct AnimationEvent {
  float Time = 0;
  std::string FunctionName;
  std::string StringParameter;
  float FloatParameter = 0;
  int IntParameter = 0;
};

struct SpriteKey {
  float Time = 0;
  const Sprite* Value = nullptr;
};

class AnimationClip {
 public:
  struct FloatTrack {
    PropertyPath Path;
    AnimationCurve Curve;
  };
  struct SpriteTrack {
    PropertyPath Path;
    std::vector<SpriteKey> Keys;  // ordered by time
  };

  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop = false)
      : Name(std::move(name)), Length(length), Loop(loop) {}

  std::string Name;
  float Length = 0;  // seconds
  bool Loop = false;

  // Builders; each returns the clip so calls chain. An address that does not parse is logged
  // and skipped.
  AnimationClip& AddCurve(const std::string& path, AnimationCurve curve);
  AnimationClip& AddCurve(PropertyPath path, AnimationCurve curve);
  // Straight segments between the keys: (time, value) pairs in any order.
  AnimationClip& AddLinear(const std::string& path, std::vector<std::pair<float, float>> keys);
  // Holds each key's value until the next key.
  AnimationClip& AddStep(const std::string& path, std::vector<std::pair<float, float>> keys);
  // Local position, scale (Vec2) and rotation (degrees) of the node at nodePath, linear.
  AnimationClip& AddPosition(const std::string& nodePath, std::vector<std::pair<float, Vec2>> keys);
  AnimationClip& AddScale(const std::string& nodePath, std::vector<std::pair<float, Vec2>> keys);
  AnimationClip& AddRotation(const std::string& nodePath, std::vector<std::pair<float, float>> keys);
  // The node's own active flag, stepped.
  AnimationClip& AddActive(const std::string& nodePath, std::vector<std::pair<float, bool>> keys);
  // A colour property ("Body:Image.color"), linear per channel.
  AnimationClip& AddColor(const std::string& colorPath, std::vector<std::pair<float, Color>> keys);
  // A float property such as "Panel:CanvasGroup.alpha" or "Body:Image.color.a", linear.
  AnimationClip& AddAlpha(const std::string& path, std::vector<std::pair<float, float>> keys) {
    return AddLinear(path, std::move(keys));
  }
  AnimationClip& AddSprite(const std::string& spritePath, std::vector<SpriteKey> keys);
  AnimationClip& AddEvent(float time, std::string functionName);
  AnimationClip& AddEvent(AnimationEvent event);

  const std::vector<FloatTrack>& FloatTracks() const { return _floatTracks; }
  const std::vector<SpriteTrack>& SpriteTracks() const { return _spriteTracks; }
  // Ordered by time.
  const std::vector<AnimationEvent>& Events() const { return _events; }

  // The events that playback passes going from `from` to `to` seconds after the start, in order:
  // those in (from, to], and one exactly at `from` too when includeFrom. A looping clip repeats
  // its events every Length seconds (at most 64 loops are reported per call).
  void EventsBetween(double from, double to, bool includeFrom, std::vector<const AnimationEvent*>& out) const;

  // The time within the clip at which playback `seconds` after the start samples.
  float WrapTime(float seconds) const;
  // The sprite a track shows at a clip time: its last key at or before the time, else its first.
  static const Sprite* SpriteAt(const SpriteTrack& track, float clipTime);

  // Resolves every track under root and applies the clip at the clip time, once. Animators bind
  // a clip once per state instead (BoundClip).
  void SampleAnimation(Node& root, float clipTime) const;

  // A curve through (time, value) pairs with straight segments; with step = true each key holds
  // until the next one.
  static AnimationCurve MakeCurve(std::vector<std::pair<float, float>> keys, bool step);

 private:
  std::vector<FloatTrack> _floatTracks;
  std::vector<SpriteTrack> _spriteTracks;
  std::vector<AnimationEvent> _events;
};

}  // namespace platform
