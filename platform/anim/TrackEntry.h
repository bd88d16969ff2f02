#pragma once
// One animation on one track of a SkeletonAnimation: what plays, whether it loops, how far it
// has played, and listeners for its own start, end, completion and events.
//
// Entries are shared: a caller may keep one after it ended (it then just stops changing).
#include <string>

#include "platform/anim/CallbackList.h"
#include "platform/anim/SkeletonData.h"

namespace platform {

class TrackEntry {
 public:
  TrackEntry(int trackIndex, SkeletonAnimationDef animation, bool loop)
      : Loop(loop), _trackIndex(trackIndex), _animation(std::move(animation)) {}

  int TrackIndex() const { return _trackIndex; }
  const SkeletonAnimationDef& Animation() const { return _animation; }
  const std::string& AnimationName() const { return _animation.Name; }
  float Duration() const { return _animation.Duration; }

  bool Loop;
  // Multiplies the skeleton's time scale for this entry.
  float TimeScale = 1;
  // Seconds after the previous entry of the track started (or, on an empty track, after it was
  // queued) at which this one starts.
  float Delay = 0;

  // Seconds played since it started.
  float TrackTime() const { return static_cast<float>(_trackTime); }
  // The time within the animation: wrapped for a loop, held at the end otherwise.
  float AnimationTime() const;
  // A non-looping entry that reached its end, or a looping one that finished a pass.
  bool IsComplete() const { return _completedPasses > 0; }
  bool HasStarted() const { return _started; }
  bool HasEnded() const { return _ended; }

  CallbackList<TrackEntry&> Start;
  CallbackList<TrackEntry&> End;
  // Each time a pass ends: once for an entry that does not loop, every pass for one that does.
  CallbackList<TrackEntry&> Complete;
  CallbackList<TrackEntry&, const SkeletonEventData&> Event;

 private:
  friend class SkeletonAnimation;
  int _trackIndex;
  SkeletonAnimationDef _animation;
  double _trackTime = 0;  // double: frame deltas add up over long loops without drifting
  float _delayLeft = 0;       // waiting on an empty track before time starts
  int _completedPasses = 0;
  bool _started = false;
  bool _ended = false;
  bool _fresh = true;         // the next advance includes events exactly at time 0
};

}  // namespace platform
