#pragma once
// A tween made of other tweens and callbacks laid out on one timeline.
//
//   Sequence s = Sequence::Create();
//   s.Append(DOScale(node, 1.2f, 0.1f))          // 0.0 .. 0.1 s
//    .Append(DOScale(node, 1.0f, 0.1f))          // 0.1 .. 0.2 s
//    .Join(DOFade(group, 0, 0.1f))               // alongside the last appended one
//    .AppendInterval(0.3f)                       // 0.2 .. 0.5 s
//    .AppendCallback([] { ... });                // at 0.5 s
//
// A tween placed in a sequence is driven by it: it no longer runs on its own, and calls to
// control it alone (Kill, Pause, ...) are refused with a warning. Configure a tween before
// placing it: its span (delay + duration × loops) is read when it is placed, and a tween that
// loops forever is played once. A sequence takes no more items once it has started or once it
// sits inside another sequence. Its ease (linear by default) and loops apply to the whole
// timeline; killing it ends its tweens without their OnKill.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform {

namespace detail {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    float Start = 0;
    std::shared_ptr<TweenCore> Child;
    std::function<void()> Callback;
    bool Fired = false;
  };
  std::vector<Item> Items;
  float LastAppendStart = 0;

 protected:
  void Startup() override;
  void Render(float progress) override;
  void Rewind() override;
  void ReleaseCaptures() override;
  void OnEnded() override;

 private:
  void Drive(Item& item, float time);
  float _time = 0;  // seconds along the timeline at the last render
};

}  // namespace detail

class Sequence : public Tween {
 public:
  Sequence() = default;
  // A new, empty sequence, already running (an empty one completes on its first frame).
  static Sequence Create();

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At the same start as the last appended tween.
  Sequence& Join(const Tween& tween);
  // At a time along the timeline, in seconds.
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

 private:
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}
  detail::SequenceCore* Open(const char* what) const;
  bool Place(float start, const Tween& tween, bool isAppend);
};

}  // namespace platform
