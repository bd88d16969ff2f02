#pragma once
// A stand-in for a skeletal-animation runtime on monster and pet visuals. It keeps the same
// surface (tracks of animations set or queued by name, loop, time scale, start, end, complete
// and event callbacks) and shows each animation as a procedural motion of the unit's sprite:
// it moves and scales the Body node from its rest pose and tints its colour.
//
//   auto& skeleton = visual->AddComponent<SkeletonAnimation>();
//   skeleton.SkeletonDataAsset = SkeletonData::CreateDefault();
//   skeleton.SetAnimation(0, "attack", false);
//   skeleton.AddAnimation(0, "idle", true, 0);      // once the attack has played
//   skeleton.OnComplete.Add([](TrackEntry& e) { ... });
//
// Timing, per track: SetAnimation replaces what plays at once (the old entry ends, the queue is
// dropped). AddAnimation queues after the track's last entry: a delay above 0 counts seconds
// from that entry's start, 0 or less counts from its end (for a loop, the end of the pass it is
// in), plus the delay. Time left over in the frame an entry hands over carries into the next, so
// queued chains do not drift. A non-looping entry holds its last pose until replaced.
//
// Callbacks run in the order: entry listeners, then the skeleton's. A callback may set, queue
// or clear animations; the rest of that track's update then stops.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/CallbackList.h"
#include "platform/anim/PropertyRegistry.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonPose.h"
#include "platform/anim/TrackEntry.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class SkeletonAnimation : public Component {
 public:
  std::shared_ptr<SkeletonData> SkeletonDataAsset;
  // The node the motions move; when unset, the first child, else this node (once set and then
  // destroyed: none). Changing it, or a first child appearing, takes the new body's pose as its
  // rest pose at the next pose.
  Handle<Node> Body;
  // Receives the body's colour; when unset, the "color" property of the first registered
  // component on the body (a sprite renderer or an image).
  std::function<void(Color)> ColorSetter;
  Color FlashColor{1, 0.35f, 0.35f, 1};
  // +1 faces right, -1 left: the side an attack lunges to.
  float Facing = 1;
  float TimeScale = 1;
  bool UnscaledTime = false;
  // Played on track 0 by Initialize when set.
  std::string StartingAnimation;
  bool StartingLoop = true;

  // Back to the start: the body returns to its rest pose, which is then taken afresh (so a new
  // body or new data can be applied), every track is cleared without end callbacks, and the
  // starting animation begins. A body property changed by someone else since the last pose
  // keeps that value as its new rest. Runs once by itself when the component wakes.
  void Initialize();

  std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
  std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
  void ClearTrack(int trackIndex);
  void ClearTracks();
  // The entry playing on the track (null when empty), and what is queued behind it.
  std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
  size_t QueuedCount(int trackIndex) const;

  // Moves every track on by seconds of skeleton time (TimeScale applies) and poses the body.
  void Advance(float deltaTime);

  CallbackList<TrackEntry&> OnStart;
  CallbackList<TrackEntry&> OnEnd;
  CallbackList<TrackEntry&> OnComplete;
  CallbackList<TrackEntry&, const SkeletonEventData&> OnEvent;

  // Null when the body set was destroyed.
  Node* BodyNode() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Track {
    std::shared_ptr<TrackEntry> Current;
    std::deque<std::shared_ptr<TrackEntry>> Queue;
    uint64_t Serial = 0;  // bumped when the track is set or cleared
  };
  // Tracks are addressed by index, never held by reference across a callback: a callback that
  // touches a higher track grows the vector.
  Track& TrackAt(int index);
  SkeletonAnimationDef Resolve(std::string_view name) const;
  // Each returns false when a callback changed the track, so its update must stop.
  bool Begin(size_t track, const std::shared_ptr<TrackEntry>& entry);
  bool Finish(size_t track, const std::shared_ptr<TrackEntry>& entry);
  bool Play(size_t track, const std::shared_ptr<TrackEntry>& entry, double from, double to);
  void AdvanceTrack(size_t index, float delta);
  void ApplyPose();
  void RestorePose();
  // Puts the previous body back and takes this one's pose as the rest pose.
  void TakeRestPose(Node& body);

  std::vector<Track> _tracks;
  Handle<Node> _posed;  // the body the rest pose was taken from
  Vec2 _restPosition;
  Vec2 _restScale{1, 1};
  Color _restColor = Color::White();
  // What the last pose wrote: a value found changed since was set by someone else and is kept
  // as the new rest when the pose is undone.
  Vec2 _writtenPosition;
  Vec2 _writtenScale{1, 1};
  Color _writtenColor = Color::White();
  bool _written = false;
  ColorAccessor _color;
  bool _initialized = false;
};

}  // namespace platform
