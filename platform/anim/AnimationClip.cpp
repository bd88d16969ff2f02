/*
 * Builds animation clips from keyed tracks and answers questions about them at a given time. The
 * adders turn positions, scales, rotations, colours and active flags into scalar curves addressed
 * by a property path, while sprites and events keep lists of their own, sorted by time. Sampling
 * binds the clip to a node tree and applies it there. No adder touches Length, so it has to be set
 * separately: wrapping and looping events depend on it.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/anim/BoundClip.h"
#include "platform/util/Log.h"

namespace platform {

// Sorts the keys by time, then gives each one its tangents. The sort is stable, so keys sharing a
// time keep the order in which they were given.
AnimationCurve AnimationClip::MakeCurve(std::vector<std::pair<float, float>> keys, bool step) {
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.first < b.first; });
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<Keyframe> frames;
  frames.reserve(keys.size());
  for (size_t i = 0; i < keys.size(); ++i) {
    Keyframe k{keys[i].first, keys[i].second, 0, 0};
    // Stepped keys carry infinite tangents on both sides instead of a slope.
    if (step) {
      k.InTangent = inf;
      k.OutTangent = inf;
    } else {
      // The slope of each neighbouring segment, so the Hermite segments are straight lines.
      if (i > 0) {
        float dt = keys[i].first - keys[i - 1].first;
        // Keys (0, 0) and (0.5, 10) give a slope of 20, stored as the first key's out tangent and
        // the second key's in tangent. Two keys at the same time get 0 rather than a division by
        // zero, and the outer tangents of the first and last key stay 0.
        k.InTangent = dt > 0 ? (keys[i].second - keys[i - 1].second) / dt : 0;
      }
      if (i + 1 < keys.size()) {
        float dt = keys[i + 1].first - keys[i].first;
        k.OutTangent = dt > 0 ? (keys[i + 1].second - keys[i].second) / dt : 0;
      }
    }
    frames.push_back(k);
  }
  return AnimationCurve(std::move(frames));
}

// An address that does not parse is logged and its curve dropped; the clip is still returned, so a
// chain of calls carries on.
AnimationClip& AnimationClip::AddCurve(const std::string& path, AnimationCurve curve) {
  std::optional<PropertyPath> parsed = PropertyPath::Parse(path);
  if (!parsed) {
    Log::Warning("AnimationClip '" + Name + "': the property address '" + path + "' is not path:Component.property");
    return *this;
  }
  return AddCurve(std::move(*parsed), std::move(curve));
}

AnimationClip& AnimationClip::AddCurve(PropertyPath path, AnimationCurve curve) {
  _floatTracks.push_back(FloatTrack{std::move(path), std::move(curve)});
  return *this;
}

AnimationClip& AnimationClip::AddLinear(const std::string& path, std::vector<std::pair<float, float>> keys) {
  return AddCurve(path, MakeCurve(std::move(keys), false));
}

AnimationClip& AnimationClip::AddStep(const std::string& path, std::vector<std::pair<float, float>> keys) {
  return AddCurve(path, MakeCurve(std::move(keys), true));
}

namespace {

// An empty path leaves out the prefix: "" gives "Node.rotation", while "Arm" gives
// "Arm:Node.rotation".
std::string NodeAddress(const std::string& nodePath, const char* property) {
  return (nodePath.empty() ? std::string() : nodePath + ":") + "Node." + property;
}

void SplitVec2(const std::vector<std::pair<float, Vec2>>& keys, std::vector<std::pair<float, float>>& xs,
               std::vector<std::pair<float, float>>& ys) {
  for (auto& [t, v] : keys) {
    xs.emplace_back(t, v.x);
    ys.emplace_back(t, v.y);
  }
}

}  // namespace

// Splits the vector keys into two scalar tracks with the same key times, so x and y move in step.
AnimationClip& AnimationClip::AddPosition(const std::string& nodePath, std::vector<std::pair<float, Vec2>> keys) {
  std::vector<std::pair<float, float>> xs, ys;
  SplitVec2(keys, xs, ys);
  AddLinear(NodeAddress(nodePath, "position.x"), std::move(xs));
  return AddLinear(NodeAddress(nodePath, "position.y"), std::move(ys));
}

AnimationClip& AnimationClip::AddScale(const std::string& nodePath, std::vector<std::pair<float, Vec2>> keys) {
  std::vector<std::pair<float, float>> xs, ys;
  SplitVec2(keys, xs, ys);
  AddLinear(NodeAddress(nodePath, "scale.x"), std::move(xs));
  return AddLinear(NodeAddress(nodePath, "scale.y"), std::move(ys));
}

AnimationClip& AnimationClip::AddRotation(const std::string& nodePath, std::vector<std::pair<float, float>> keys) {
  return AddLinear(NodeAddress(nodePath, "rotation"), std::move(keys));
}

AnimationClip& AnimationClip::AddActive(const std::string& nodePath, std::vector<std::pair<float, bool>> keys) {
  std::vector<std::pair<float, float>> values;
  // Flags become 1 and 0 on a stepped curve, because a linear one would pass through fractions
  // between on and off.
  for (auto& [t, on] : keys) values.emplace_back(t, on ? 1.f : 0.f);
  return AddStep(NodeAddress(nodePath, "active"), std::move(values));
}

// Takes the address of the colour itself, without a channel, and adds one linear track for each of
// the four channels.
AnimationClip& AnimationClip::AddColor(const std::string& colorPath, std::vector<std::pair<float, Color>> keys) {
  std::vector<std::pair<float, float>> r, g, b, a;
  for (auto& [t, c] : keys) {
    r.emplace_back(t, c.r);
    g.emplace_back(t, c.g);
    b.emplace_back(t, c.b);
    a.emplace_back(t, c.a);
  }
  AddLinear(colorPath + ".r", std::move(r));
  AddLinear(colorPath + ".g", std::move(g));
  AddLinear(colorPath + ".b", std::move(b));
  return AddLinear(colorPath + ".a", std::move(a));
}

AnimationClip& AnimationClip::AddSprite(const std::string& spritePath, std::vector<SpriteKey> keys) {
  std::optional<PropertyPath> parsed = PropertyPath::Parse(spritePath);
  if (!parsed) {
    Log::Warning("AnimationClip '" + Name + "': the property address '" + spritePath +
                 "' is not path:Component.property");
    return *this;
  }
  // SpriteAt stops at the first key later than the asked time, so the keys must be in time order.
  std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.Time < b.Time; });
  _spriteTracks.push_back(SpriteTrack{std::move(*parsed), std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
  AnimationEvent e;
  e.Time = time;
  e.FunctionName = std::move(functionName);
  return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
  // Finds the place after any event with the same time, so the list stays sorted and simultaneous
  // events keep the order they were added in.
  auto it = std::upper_bound(_events.begin(), _events.end(), event.Time,
                             [](float t, const AnimationEvent& e) { return t < e.Time; });
  _events.insert(it, std::move(event));
  return *this;
}

// Appends the events in the span after from, up to and including to; includeFrom also admits one
// exactly at from. Using one call's end as the next call's start therefore neither repeats nor
// loses an event. For a looping clip both times keep counting across loops. The pointers lead into
// the clip's own list, so adding an event can invalidate them.
void AnimationClip::EventsBetween(double from, double to, bool includeFrom,
                                  std::vector<const AnimationEvent*>& out) const {
  if (_events.empty() || to < from) return;
  auto passes = [&](double t) { return (t > from || (includeFrom && t == from)) && t <= to; };
  if (!Loop || Length <= 0) {
    for (const AnimationEvent& e : _events)
      if (passes(e.Time)) out.push_back(&e);
    return;
  }
  const double length = Length;
  double firstCycle = std::floor(from / length);
  // Caps the walk at 64 loops, so a huge jump in time cannot flood the output; events of later
  // loops in that span are not reported.
  double lastCycle = std::min(std::floor(to / length), firstCycle + 63);
  for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
    for (const AnimationEvent& e : _events) {
      // An event at the very end of a looping clip is the same instant as the next loop's start.
      if (e.Time < 0 || e.Time > Length) continue;
      // With Length 2, a span from 3.5 to 4.5 covers loops 1 and 2. An event at 0.25 is tried at
      // 2.25, which fails, and at 4.25, which passes.
      if (passes(cycle * length + e.Time)) out.push_back(&e);
    }
  }
}

float AnimationClip::WrapTime(float seconds) const {
  if (Length <= 0) return 0;
  if (!Loop) return std::clamp(seconds, 0.f, Length);
  float t = std::fmod(seconds, Length);
  // fmod keeps the sign of its input, so negative times need a shift: with Length 2, -0.5 becomes
  // 1.5. A looping clip maps Length itself to 0, whereas the clamp above keeps it.
  return t < 0 ? t + Length : t;
}

// Returns the last key at or before clipTime. A time before the first key still shows the first
// sprite, and a track without keys gives null.
const Sprite* AnimationClip::SpriteAt(const SpriteTrack& track, float clipTime) {
  if (track.Keys.empty()) return nullptr;
  const Sprite* shown = track.Keys.front().Value;
  for (const SpriteKey& k : track.Keys) {
    if (k.Time > clipTime) break;
    shown = k.Value;
  }
  return shown;
}

// Binds the clip to root afresh on each call and applies it once. The time is passed on as given,
// without going through WrapTime.
void AnimationClip::SampleAnimation(Node& root, float clipTime) const {
  // A non-owning view: the bound clip lives only for this call.
  std::shared_ptr<const AnimationClip> self(std::shared_ptr<const AnimationClip>(), this);
  BoundClip bound(self, root);
  bound.Apply(clipTime);
}

}  // namespace platform
