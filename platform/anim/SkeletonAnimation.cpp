/*
 * Plays named animations on independent tracks and writes their combined motion onto one body
 * node. Update passes the frame delta to Advance, which steps the tracks through AdvanceTrack;
 * Play reports events and completed passes, Finish and Begin handle the hand-over to a queued
 * entry, and ApplyPose then builds the pose from the stored rest pose. Listeners may change a
 * track in the middle of a step, so the code notes the track's Serial before calling them and
 * stops when it differs afterwards. ApplyPose does nothing until TakeRestPose has recorded a body.
 */
#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/util/Log.h"

namespace platform {

namespace {
// More passes than this in one frame are not reported one by one (a very short loop under a
// long frame).
constexpr int kMaxPassesPerStep = 64;
// Frame deltas are floats: a moment this close ahead counts as reached, so a 0.5 s animation
// completes on frame 30 at 60 frames per second and not one frame late.
constexpr double kEpsilon = 1e-5;
}  // namespace

Node* SkeletonAnimation::BodyNode() const {
  // A body that was set and has been destroyed leaves nothing to move.
  if (Body.RawPointer() != nullptr) return Body.Get();
  Node& self = GetNode();
  return self.ChildCount() > 0 ? self.GetChild(0) : &self;
}

// An Initialize called by hand before waking makes this a no-op, so animations set after that call
// are not cleared here.
void SkeletonAnimation::Awake() {
  if (!_initialized) Initialize();
}

void SkeletonAnimation::Update() {
  Advance(UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

// Entries are dropped without end callbacks, and the body is left as last posed.
void SkeletonAnimation::OnDestroy() { _tracks.clear(); }

void SkeletonAnimation::RestorePose() {
  if (!_initialized) return;
  Node* body = _posed.Get();
  if (body == nullptr || !_written) return;
  if (body->LocalPosition() == _writtenPosition) body->SetLocalPosition(_restPosition);
  if (body->LocalScale() == _writtenScale) body->SetLocalScale(_restScale);
  if (ColorSetter)
    ColorSetter(_restColor);
  else if (_color && _color.Get() == _writtenColor)
    _color.Set(_restColor);
  _written = false;
}

// RestorePose has to run first, while _posed and the rest fields still describe the old body;
// otherwise taking the same body again would bake the current offset into its rest pose. With a
// ColorSetter the rest colour is white, as there is nothing to read it from.
void SkeletonAnimation::TakeRestPose(Node& body) {
  RestorePose();
  _posed = &body;
  _restPosition = body.LocalPosition();
  _restScale = body.LocalScale();
  _color = ColorSetter ? ColorAccessor{} : PropertyRegistry::Instance().ResolveColor(body, "", "color");
  _restColor = _color ? _color.Get() : Color::White();
  _initialized = true;
}

void SkeletonAnimation::Initialize() {
  // Needed here as well as in TakeRestPose, so the old body is put back even when BodyNode returns
  // null. The second call finds _written false and does nothing.
  RestorePose();
  _tracks.clear();
  if (Node* body = BodyNode()) TakeRestPose(*body);
  if (!StartingAnimation.empty()) SetAnimation(0, StartingAnimation, StartingLoop);
  ApplyPose();
}

// Negative indices map to track 0. Asking for index 2 on an empty skeleton creates tracks 0 to 2,
// and that growth invalidates references to existing tracks.
SkeletonAnimation::Track& SkeletonAnimation::TrackAt(int index) {
  size_t i = static_cast<size_t>(std::max(index, 0));
  if (i >= _tracks.size()) _tracks.resize(i + 1);
  return _tracks[i];
}

// Without an asset, an empty SkeletonData still yields a definition guessed from the name.
SkeletonAnimationDef SkeletonAnimation::Resolve(std::string_view name) const {
  if (SkeletonDataAsset) return SkeletonDataAsset->Resolve(name);
  return SkeletonData().Resolve(name);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return nullptr;
  return _tracks[static_cast<size_t>(trackIndex)].Current;
}

size_t SkeletonAnimation::QueuedCount(int trackIndex) const {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return 0;
  return _tracks[static_cast<size_t>(trackIndex)].Queue.size();
}

// Runs the entry's start listeners, then the skeleton's, unless the first group set or cleared the
// track. Queuing behind a current entry leaves Serial alone, so it does not count as a change.
bool SkeletonAnimation::Begin(size_t track, const std::shared_ptr<TrackEntry>& entry) {
  const uint64_t serial = _tracks[track].Serial;
  entry->_started = true;
  entry->Start.Invoke(*entry);
  if (_tracks[track].Serial != serial) return false;
  OnStart.Invoke(*entry);
  return _tracks[track].Serial == serial;
}

bool SkeletonAnimation::Finish(size_t track, const std::shared_ptr<TrackEntry>& entry) {
  const uint64_t serial = _tracks[track].Serial;
  entry->_ended = true;
  entry->End.Invoke(*entry);
  if (_tracks[track].Serial != serial) return false;
  OnEnd.Invoke(*entry);
  return _tracks[track].Serial == serial;
}

// The new entry is installed and Serial bumped before the old one ends, so an end listener already
// sees the new entry as current. If that listener sets another animation, its choice wins and
// Begin is skipped for this one. An old entry still waiting out its delay never started, so it
// raises no end callback.
std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
  const size_t index = static_cast<size_t>(std::max(trackIndex, 0));
  TrackAt(trackIndex);
  auto entry = std::make_shared<TrackEntry>(static_cast<int>(index), Resolve(animationName), loop);
  std::shared_ptr<TrackEntry> old = std::move(_tracks[index].Current);
  _tracks[index].Queue.clear();
  _tracks[index].Current = entry;
  ++_tracks[index].Serial;
  if (old && old->_started) Finish(index, old);
  if (_tracks[index].Current == entry) Begin(index, entry);
  ApplyPose();
  return entry;
}

// Turns the delay into a point on the previous entry's track time, which AdvanceTrack compares
// against. With delay 0, a 0.5 s single pass at 0.2 s gives 0.5; a 1.2 s loop at 3.0 s is in its
// third pass and gives 3.6. A delay of -0.1 starts the entry that much before the end. A single
// pass already held beyond its end gives the current time, so the hand-over comes on the next
// step.
std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                                            float delay) {
  const size_t index = static_cast<size_t>(std::max(trackIndex, 0));
  Track& track = TrackAt(trackIndex);
  auto entry = std::make_shared<TrackEntry>(static_cast<int>(index), Resolve(animationName), loop);
  std::shared_ptr<TrackEntry> last = track.Queue.empty() ? track.Current : track.Queue.back();
  if (!last) {
    // An empty track: the entry plays after the delay, counted from now.
    entry->Delay = std::max(delay, 0.f);
    entry->_delayLeft = entry->Delay;
    track.Current = entry;
    ++track.Serial;
    // Don't use track after this call: a start listener may grow _tracks and leave the reference
    // dangling.
    if (entry->_delayLeft <= 0) Begin(index, entry);
    ApplyPose();
    return entry;
  }
  if (delay <= 0) {
    const float d = last->Duration();
    if (d > 0)
      delay += last->Loop ? d * static_cast<float>(1 + std::floor(last->_trackTime / d))
                          : std::max(d, static_cast<float>(last->_trackTime));
    else
      delay += static_cast<float>(last->_trackTime);
  }
  entry->Delay = std::max(delay, 0.f);
  track.Queue.push_back(entry);
  return entry;
}

// Nothing after Finish touches the track, so an animation set by an end listener stays. ApplyPose
// then drops the cleared entry's share of the motion.
void SkeletonAnimation::ClearTrack(int trackIndex) {
  if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return;
  const size_t index = static_cast<size_t>(trackIndex);
  std::shared_ptr<TrackEntry> old = std::move(_tracks[index].Current);
  _tracks[index].Queue.clear();
  ++_tracks[index].Serial;
  if (old && old->_started) Finish(index, old);
  ApplyPose();
}

void SkeletonAnimation::ClearTracks() {
  for (size_t i = 0; i < _tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

// Reports what lies between two track times without moving the entry; the caller has already
// stored the new time. Returns false as soon as a listener has set or cleared the track.
bool SkeletonAnimation::Play(size_t track, const std::shared_ptr<TrackEntry>& entry, double from, double to) {
  const uint64_t serial = _tracks[track].Serial;
  // The first step includes its starting moment, so an event at time 0 is raised. Later steps
  // leave it out because the step before already reported it.
  const bool includeFrom = entry->_fresh;
  entry->_fresh = false;
  auto stillOurs = [&] { return _tracks[track].Serial == serial && _tracks[track].Current == entry; };
  // The window of this step, shifted by the tolerance on both sides so a moment is never
  // counted in two steps.
  auto passes = [&](double t) {
    return (includeFrom ? t >= from - kEpsilon : t > from + kEpsilon) && t <= to + kEpsilon;
  };
  auto raise = [&](const SkeletonEventData& e) {
    entry->Event.Invoke(*entry, e);
    if (!stillOurs()) return false;
    OnEvent.Invoke(*entry, e);
    return stillOurs();
  };
  auto complete = [&] {
    ++entry->_completedPasses;
    entry->Complete.Invoke(*entry);
    if (!stillOurs()) return false;
    OnComplete.Invoke(*entry);
    return stillOurs();
  };
  // The definition is a copy held by the entry, so it stays put while callbacks run.
  const SkeletonAnimationDef& animation = entry->Animation();
  const double d = animation.Duration;
  // A single pass, or a loop of zero length, completes once: _completedPasses keeps a held entry
  // from completing again on later frames. Events placed after the end are not raised.
  if (!entry->Loop || d <= 0) {
    const double end = std::max(d, 0.0);
    for (const auto& e : animation.Events)
      if (e.Time <= end && passes(e.Time) && !raise(e)) return false;
    if (entry->_completedPasses == 0 && to + kEpsilon >= end && !complete()) return false;
    return true;
  }
  // Walks the passes the step touches. With d = 0.5, going from 0.4 to 1.1 visits passes 0 to 2,
  // completes at 0.5 and 1.0, and raises events of the third pass up to 0.1 s into it.
  const int first = static_cast<int>(std::floor(from / d));
  const int last = std::min(static_cast<int>(std::floor((to + kEpsilon) / d)), first + kMaxPassesPerStep);
  for (int pass = first; pass <= last; ++pass) {
    const double start = pass * d;
    // Time d is left out because it is the same moment as time 0 of the next pass; an event placed
    // exactly there is raised in a single pass but not in a loop.
    for (const auto& e : animation.Events)
      if (e.Time >= 0 && e.Time < d && passes(start + e.Time) && !raise(e)) return false;
    const double end = start + d;
    if (end > from + kEpsilon && end <= to + kEpsilon && !complete()) return false;
  }
  return true;
}

void SkeletonAnimation::AdvanceTrack(size_t index, float delta) {
  std::shared_ptr<TrackEntry> current = _tracks[index].Current;
  if (!current) return;
  if (current->_delayLeft > 0) {
    // The delay counts skeleton time, without the entry's own TimeScale. Time beyond it is played
    // at once: 0.010 s left and a 0.016 s step give 0.006 s of animation.
    current->_delayLeft -= delta;
    if (current->_delayLeft > 0) return;
    delta = -current->_delayLeft;
    current->_delayLeft = 0;
    if (!current->_started && !Begin(index, current)) return;
  }
  float remaining = delta;
  // The bound keeps listeners that go on queuing zero-length entries from holding the frame
  // forever.
  for (int handovers = 0; handovers < kMaxPassesPerStep; ++handovers) {
    const uint64_t serial = _tracks[index].Serial;
    std::shared_ptr<TrackEntry> next = _tracks[index].Queue.empty() ? nullptr : _tracks[index].Queue.front();
    const double from = current->_trackTime;
    const double to = from + static_cast<double>(remaining) * current->TimeScale;
    if (!next || to + kEpsilon < next->Delay) {
      // Stored before Play, so a listener that queues behind this entry has its delay worked out
      // from the new time.
      current->_trackTime = to;
      Play(index, current, from, to);
      return;
    }
    // The next entry's start falls in this step: play up to it, then hand over what is left.
    const double reached = std::max(static_cast<double>(next->Delay), from);
    current->_trackTime = reached;
    if (!Play(index, current, from, reached)) return;
    if (_tracks[index].Serial != serial || _tracks[index].Queue.empty() || _tracks[index].Queue.front() != next) return;
    // Converts leftover track time back to skeleton seconds for the next entry, which has its own
    // TimeScale. At TimeScale 2, a 0.1 s step from 0.4 aims for 0.6; with the hand-over at 0.5,
    // 0.05 s is left.
    remaining = current->TimeScale > 0 ? static_cast<float>(std::max(to - reached, 0.0) / current->TimeScale) : 0.f;
    _tracks[index].Queue.pop_front();
    _tracks[index].Current = next;
    // The hand-over itself bumps Serial, so the check after Finish needs this new value and not
    // the one read at the top of the loop.
    ++_tracks[index].Serial;
    const uint64_t handed = _tracks[index].Serial;
    Finish(index, current);
    if (_tracks[index].Serial != handed) return;
    if (!Begin(index, next)) return;
    current = next;
  }
}

void SkeletonAnimation::Advance(float deltaTime) {
  const float delta = deltaTime * TimeScale;
  // The size is read again on each turn, since a callback may add tracks; a track added this way
  // is stepped in the same call.
  for (size_t i = 0; i < _tracks.size(); ++i) AdvanceTrack(i, delta);
  ApplyPose();
}

// Computes from the rest pose and not from the node's present values, so repeated poses don't
// accumulate. With no playing track the body gets its plain rest pose.
void SkeletonAnimation::ApplyPose() {
  if (!_initialized) return;
  // The body was set, or the first child appeared, after the rest pose was taken.
  Node* body = BodyNode();
  if (body == nullptr) return;
  if (body != _posed.Get()) TakeRestPose(*body);
  SkeletonPose pose;
  for (const Track& track : _tracks) {
    const TrackEntry* e = track.Current.get();
    // An entry still in its delay adds nothing, so the body doesn't jump to its first frame early.
    if (e == nullptr || e->_delayLeft > 0) continue;
    pose.Combine(EvaluateSkeletonMotion(e->Animation(), e->AnimationTime(), Facing, FlashColor));
  }
  _writtenPosition = _restPosition + pose.Offset;
  _writtenScale = Vec2::Scale(_restScale, pose.ScaleFactor);
  _writtenColor = Color{_restColor.r * pose.Tint.r, _restColor.g * pose.Tint.g, _restColor.b * pose.Tint.b,
                        _restColor.a * pose.Tint.a};
  _written = true;
  body->SetLocalPosition(_writtenPosition);
  body->SetLocalScale(_writtenScale);
  if (ColorSetter)
    ColorSetter(_writtenColor);
  else if (_color)
    _color.Set(_writtenColor);
}

}  // namespace platform
