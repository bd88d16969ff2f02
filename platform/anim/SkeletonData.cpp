/*
 * Stores animation definitions by name and supplies one for names that were never added. Resolve
 * tries Find first and otherwise builds a definition from GuessMotion and DefaultDuration, so a
 * caller always gets something playable.
 */
#include "platform/anim/SkeletonData.h"

#include <algorithm>
#include <cctype>

namespace platform {

SkeletonAnimationDef& SkeletonAnimationDef::AddEvent(float time, std::string name) {
  SkeletonEventData e;
  e.Time = time;
  e.Name = std::move(name);
  // upper_bound places an event after those with the same time, so ties keep the order they were
  // added in. Playback walks the list front to back and relies on it being sorted.
  auto it = std::upper_bound(Events.begin(), Events.end(), time,
                             [](float t, const SkeletonEventData& x) { return t < x.Time; });
  Events.insert(it, std::move(e));
  return *this;
}

// Replacing a definition also drops its events and amplitude. The returned reference is good for
// chaining AddEvent, but a later Add may move the vector's storage and invalidate it.
SkeletonAnimationDef& SkeletonData::Add(std::string name, float duration, SkeletonMotion motion) {
  for (auto& a : _animations) {
    if (a.Name == name) {
      a = SkeletonAnimationDef{std::move(name), duration, motion, 0, {}};
      return a;
    }
  }
  _animations.push_back(SkeletonAnimationDef{std::move(name), duration, motion, 0, {}});
  return _animations.back();
}

const SkeletonAnimationDef* SkeletonData::Find(std::string_view name) const {
  for (auto& a : _animations)
    if (a.Name == name) return &a;
  return nullptr;
}

// Matches substrings in a fixed order and the first match wins: "Dead" gives Die, while "walk_hit"
// gives Hit because that test comes before Move.
SkeletonMotion SkeletonData::GuessMotion(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  auto has = [&](const char* word) { return lower.find(word) != std::string::npos; };
  if (has("idle")) return SkeletonMotion::Idle;
  if (has("attack")) return SkeletonMotion::Attack;
  if (has("hit") || has("damage")) return SkeletonMotion::Hit;
  if (has("die") || has("dead") || has("death")) return SkeletonMotion::Die;
  if (has("move") || has("run") || has("walk")) return SkeletonMotion::Move;
  return SkeletonMotion::Generic;
}

float SkeletonData::DefaultDuration(SkeletonMotion motion) {
  switch (motion) {
    case SkeletonMotion::Idle: return 1.2f;
    case SkeletonMotion::Attack: return 0.5f;
    case SkeletonMotion::Hit: return 0.3f;
    case SkeletonMotion::Die: return 0.8f;
    case SkeletonMotion::Move: return 0.6f;
    case SkeletonMotion::Generic: return 1.f;
  }
  return 1.f;
}

// A guessed definition has no events: with the default data, "attack_01" lunges for 0.5 s but
// doesn't raise the "hit" event that "attack" has.
SkeletonAnimationDef SkeletonData::Resolve(std::string_view name) const {
  if (const SkeletonAnimationDef* found = Find(name)) return *found;
  SkeletonMotion motion = GuessMotion(name);
  return SkeletonAnimationDef{std::string(name), DefaultDuration(motion), motion, 0, {}};
}

std::shared_ptr<SkeletonData> SkeletonData::CreateDefault(std::string name) {
  auto data = std::make_shared<SkeletonData>(std::move(name));
  data->Add("idle", 1.2f, SkeletonMotion::Idle);
  data->Add("attack", 0.5f, SkeletonMotion::Attack).AddEvent(0.25f, "hit");
  data->Add("hit", 0.3f, SkeletonMotion::Hit);
  data->Add("die", 0.8f, SkeletonMotion::Die);
  data->Add("move", 0.6f, SkeletonMotion::Move);
  return data;
}

}  // namespace platform
