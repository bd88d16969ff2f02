// Tweens on the real frame loop at 60 frames per second: timing, clocks, loops, callbacks,
// kills (by hand, by target, by the target's destruction) and awaiting from tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// Advances tweens through a real Runtime and compares the values they write, the callbacks they
// fire and the state of their handles. A test builds a tween, calls runtime.Step(n) and then reads
// the node, `value` or `journal`. Because a frame is a sixtieth of a second, expected values come
// from counting frames: 30 frames of a one-second linear tween is one half. The last test stands
// outside the fixture, because it has to end a runtime itself.
class TweenTest : public ::testing::Test {
 protected:
  // Declared first, so a runtime exists before Node::Create runs below. It is also destroyed last,
  // after `journal` and `value`, so ending it must not fire callbacks that touch them;
  // TweenRuntimeTest checks that OnKill stays silent then.
  Runtime runtime;
  Node* node = Node::Create("n");
  float value = 0;
  Journal journal;

  // Linear, so the value is proportional to the frames run. The getter is read when the tween
  // starts rather than here, so a test may still change `value` during a delay. Both lambdas hold
  // `this`.
  Tween FloatTween(float end, float duration) {
    return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration).SetEase(Ease::Linear);
  }
  // Records every callback; consecutive updates are folded into one entry.
  void Record(Tween& t, const std::string& name) {
    // The name is captured by value because the callbacks run long after this call has returned.
    t.OnStart([this, name] { journal.push_back(name + ".Start"); })
        .OnUpdate([this, name] {
          // Only a repeat directly after the same entry is dropped. Thirty updates in a row leave
          // one "a.Update", while a Step in between lets the next loop record its own.
          if (journal.empty() || journal.back() != name + ".Update") journal.push_back(name + ".Update");
        })
        .OnStepComplete([this, name] { journal.push_back(name + ".Step"); })
        .OnComplete([this, name] { journal.push_back(name + ".Complete"); })
        .OnKill([this, name] { journal.push_back(name + ".Kill"); });
  }
};

TEST_F(TweenTest, OneSecondTweenEndsExactlyOnFrameSixty) {
  Tween t = DOLocalMove(node, {6, -3}, 1.f).SetEase(Ease::Linear);
  runtime.Step(30);
  EXPECT_NEAR(node->LocalPosition().x, 3.f, 1e-4f);
  EXPECT_NEAR(node->LocalPosition().y, -1.5f, 1e-4f);
  runtime.Step(29);
  // 30 + 29 = 59 frames have run, one short of the full second.
  EXPECT_TRUE(t.IsPlaying());
  runtime.Step();
  // Exact comparison: the last frame must land on the end value itself, without rounding left over
  // from summed frame times. The same frame also removes the tween, since automatic killing is on
  // unless switched off.
  EXPECT_EQ(node->LocalPosition(), (Vec2{6, -3}));
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  DOScale(node, 3.f, 1.f);  // from 1 to 3
  runtime.Step(30);
  // Out-quad at the halfway point is 1 - (1 - 0.5)² = 0.75, so the scale is 1 + 2 * 0.75 = 2.5. A
  // linear ease would give 2.
  EXPECT_NEAR(node->LocalScale().x, 1 + 2 * 0.75f, 1e-3f);
}

TEST_F(TweenTest, PauseHoldFreezesScaledTweensWhileRealTimeOnesRun) {
  Node* other = Node::Create("other");
  DOLocalMoveX(node, 1, 1.f).SetEase(Ease::Linear);
  // SetUpdate(true) puts this tween on the real-time clock, which the pause does not stop.
  DOLocalMoveX(other, 1, 1.f).SetEase(Ease::Linear).SetUpdate(true);
  {
    // The pause lasts as long as this object, so the closing brace lifts it.
    PauseHold pause;
    runtime.Step(30);
    EXPECT_EQ(node->LocalPosition().x, 0.f);
    EXPECT_NEAR(other->LocalPosition().x, 0.5f, 1e-4f);
  }
  // Frames spent paused do not count for the first node: it has had 30 of its 60 and is halfway,
  // while the other has had all 60.
  runtime.Step(30);
  EXPECT_NEAR(node->LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(other->LocalPosition().x, 1.f);
}

TEST_F(TweenTest, TimeScaleStretchesScaledTweens) {
  Time::SetTimeScale(0.5f);
  Tween t = FloatTween(1, 1.f);
  // At half speed 60 frames are worth only 0.5 seconds of tween time, so the one-second tween
  // needs 120.
  runtime.Step(60);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  runtime.Step(60);
  EXPECT_EQ(value, 1.f);
  EXPECT_FALSE(t.IsActive());
  // The scale is set through a static call and not on the fixture, so the test puts it back
  // itself.
  Time::SetTimeScale(1);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
  Tween t = FloatTween(10, 1.f).SetDelay(0.5f);
  runtime.Step(20);
  EXPECT_EQ(value, 0.f);
  value = 4;  // set by someone else during the delay: the tween starts from here
  // Ten frames finish the 30-frame delay and thirty run half the tween. From the start value 4 to
  // 10, halfway is 7; a start value read at creation would give 5.
  runtime.Step(10 + 30);
  EXPECT_NEAR(value, 7.f, 1e-3f);
  runtime.Step(30);
  EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, CallbacksFireInOrderOncePerEvent) {
  Tween t = FloatTween(1, 0.5f).SetLoops(2);
  Record(t, "a");
  runtime.Step(60);
  // Two loops of 30 frames each: Step fires at the end of both, Complete only after the last, and
  // Kill follows because the finished tween is removed.
  EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.Step", "a.Update", "a.Step", "a.Complete", "a.Kill"}));
  runtime.Step(10);
  EXPECT_EQ(journal.size(), 7u);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth) {
  // Two loops of 60 frames each. At frame 90 both kinds are halfway through the second loop and
  // read 0.5, so the ends tell them apart: yoyo runs back to 0, restart ends on 1 again.
  struct Case {
    LoopType Type;
    int Frames;
    float Expected;
    bool Active;
  } cases[] = {
      {LoopType::Yoyo, 30, 0.5f, true},     {LoopType::Yoyo, 60, 1.f, true},   {LoopType::Yoyo, 90, 0.5f, true},
      {LoopType::Yoyo, 120, 0.f, false},    {LoopType::Restart, 90, 0.5f, true}, {LoopType::Restart, 120, 1.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.Type == LoopType::Yoyo ? "yoyo" : "restart") << " frames " << c.Frames);
    // The tween reads its start from `value`, so what the previous case left there would shift
    // every expectation.
    value = 0;
    Tween t = FloatTween(1, 1.f).SetLoops(2, c.Type);
    runtime.Step(c.Frames);
    EXPECT_NEAR(value, c.Expected, 1e-4f);
    EXPECT_EQ(t.IsActive(), c.Active);
    // Cases that stop early leave a running tween, which would go on writing `value` during the
    // next case.
    t.Kill();
  }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCompleteAtTheEndOfTheCurrentLoop) {
  Tween t = FloatTween(1, 1.f).SetLoops(-1, LoopType::Yoyo);
  Record(t, "a");
  runtime.Step(60 * 5 + 30);  // in the sixth loop, which runs backwards
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  EXPECT_EQ(t.CompletedLoops(), 5);
  // Completing an endless tween finishes the loop it is in. The sixth loop runs from 1 back to 0,
  // so the value lands on 0 and not on the end value 1.
  t.Kill(true);
  EXPECT_EQ(value, 0.f);
  EXPECT_EQ(journal.back(), "a.Kill");
  EXPECT_EQ(journal[journal.size() - 2], "a.Complete");
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
  struct Case {
    const char* Name;
    int FramesBefore;  // 0: killed during its delay, before it started
    bool Complete;
    float Expected;
    Journal Calls;
  } cases[] = {
      {"mid, kept", 30, false, 0.5f, {"a.Start", "a.Update", "a.Kill"}},
      {"mid, completed", 30, true, 1.f, {"a.Start", "a.Update", "a.Step", "a.Complete", "a.Kill"}},
      {"in delay, kept", 0, false, 0.f, {"a.Kill"}},
      {"in delay, completed", 0, true, 1.f, {"a.Start", "a.Update", "a.Step", "a.Complete", "a.Kill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    value = 0;
    journal.clear();
    // The five-second delay is far longer than the ten frames stepped below, so the tween is
    // killed before it has started. Completing it must still fire Start and Update before the
    // closing callbacks.
    Tween t = FloatTween(1, 1.f).SetDelay(c.FramesBefore == 0 ? 5.f : 0.f);
    Record(t, "a");
    runtime.Step(c.FramesBefore == 0 ? 10 : c.FramesBefore);
    t.Kill(c.Complete);
    t.Kill(c.Complete);  // a second kill does nothing
    EXPECT_FALSE(t.IsActive());
    EXPECT_NEAR(value, c.Expected, 1e-4f);
    EXPECT_EQ(journal, c.Calls);
    // Another second of frames shows that a killed tween writes nothing more: the kept value 0.5
    // must not creep on to 1.
    runtime.Step(60);
    EXPECT_NEAR(value, c.Expected, 1e-4f);
  }
}

TEST_F(TweenTest, DestroyingTheTargetEndsItsTweensQuietly) {
  Node* child = node->CreateChild("child");
  Tween move = DOLocalMove(child, {5, 5}, 1.f);
  // The parent has a tween of its own, so one Destroy has to end tweens on the destroyed node, on
  // its child and on a component of that child.
  Tween scale = DOScale(node, 2.f, 1.f);
  // A value tween tied to a component of the child by SetTarget.
  struct Dummy : Component {
    float V = 0;
  };
  Dummy& d = child->AddComponent<Dummy>();
  // The lambdas hold a reference into the component. SetTarget is what ties the tween to the
  // component's lifetime, so that it stops before they would touch a destroyed object.
  Tween value = Tweens::To([&d] { return d.V; }, [&d](float v) { d.V = v; }, 1.f, 1.f).SetTarget(&d);
  Record(move, "move");
  Record(value, "value");
  runtime.Step(10);
  // Drops the Start entries and earlier updates, so only what happens from the Destroy on is
  // compared.
  journal.clear();

  Destroy(node);
  runtime.Step();  // the destroy runs at the end of this frame; next frame the tweens notice
  // 10 + 1 + 70 frames exceed the one-second duration, so a tween that had survived would have
  // recorded its completion by now.
  runtime.Step(70);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(scale.IsActive());
  EXPECT_FALSE(value.IsActive());
  // Neither OnComplete nor OnKill: they may reach into the destroyed object.
  EXPECT_EQ(journal, (Journal{"move.Update", "value.Update"}));
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  // Calls on handles to dead tweens are safe.
  move.Kill(true);
  move.SetEase(Ease::InQuad).OnComplete([] {});
  EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsRunning) {
  Node* other = Node::Create("other");
  DOLocalMoveX(node, 4, 1.f).SetEase(Ease::Linear);
  DOScale(node, 2.f, 1.f);
  Tween kept = DOLocalMoveX(other, 4, 1.f).SetEase(Ease::Linear);
  runtime.Step(30);
  EXPECT_TRUE(Tweens::IsTweening(node));
  // Returns how many tweens it ended, here the move and the scale. Passing true takes both to
  // their end values first.
  EXPECT_EQ(Tweens::Kill(node, true), 2);
  EXPECT_EQ(node->LocalPosition().x, 4.f);
  EXPECT_EQ(node->LocalScale(), (Vec2{2, 2}));
  EXPECT_FALSE(Tweens::IsTweening(node));
  EXPECT_TRUE(kept.IsPlaying());
  runtime.Step(30);
  EXPECT_EQ(other->LocalPosition().x, 4.f);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensMidPass) {
  Node* b = Node::Create("b");
  Node* c = Node::Create("c");
  Tween victim = DOLocalMoveX(c, 10, 1.f).SetEase(Ease::Linear);
  Tween chained;
  // Finishes in frame 30, while the manager is still going through its tweens. The callback
  // therefore changes the set of tweens during the pass: one removed, one removing itself, one
  // added.
  Tween first = DOLocalMoveX(node, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
    victim.Kill();
    Tweens::Kill(node);  // itself, from its own OnComplete
    chained = DOLocalMoveX(b, 1, 0.5f).SetEase(Ease::Linear);
  });
  // This one kills itself from its own update, over and over if asked.
  int selfKills = 0;
  // The callback captures the handle by reference and kills through it. The first Kill ends the
  // tween, so the completing Kill after it finds nothing to do and the callback is not entered
  // again.
  Tween self = FloatTween(1, 1.f);
  self.OnUpdate([&] {
    ++selfKills;
    self.Kill();
    self.Kill(true);
  });

  runtime.Step(30);
  EXPECT_EQ(node->LocalPosition().x, 1.f);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(victim.IsActive());
  float victimX = c->LocalPosition().x;
  EXPECT_TRUE(chained.IsPlaying());
  EXPECT_EQ(b->LocalPosition().x, 0.f);  // created during the pass: first moves next frame
  EXPECT_EQ(selfKills, 1);

  // The chained tween was created in frame 30 and takes 30 frames, so it ends here. The victim
  // must still be where it was when killed.
  runtime.Step(30);
  EXPECT_EQ(b->LocalPosition().x, 1.f);
  EXPECT_EQ(c->LocalPosition().x, victimX);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(TweenTest, ACallbackThatThrowsIsLoggedAndTheTweenGoesOn) {
  LogCapture log;
  int updates = 0;
  Tween t = FloatTween(1, 0.5f).OnUpdate([&] {
    // Only the first update throws. The count of 30 below shows that neither the tween nor its
    // callback is dropped because of it.
    if (++updates == 1) throw std::runtime_error("boom");
  });
  runtime.Step(30);
  EXPECT_EQ(value, 1.f);
  EXPECT_EQ(updates, 30);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(TweenTest, PausedTweensHoldAndResume) {
  Tween t = FloatTween(1, 1.f);
  runtime.Step(15);
  t.Pause();
  EXPECT_FALSE(t.IsPlaying());
  // Longer than the 45 frames the tween has left, so one that ignored the pause would have
  // finished.
  runtime.Step(60);
  EXPECT_NEAR(value, 0.25f, 1e-4f);
  t.Play();
  // 15 frames before the pause and 45 after it make the full 60; paused time is not made up for.
  runtime.Step(45);
  EXPECT_EQ(value, 1.f);
}

TEST_F(TweenTest, WithoutAutoKillATweenStaysAndRestartsFromItsStartValue) {
  Tween t = FloatTween(1, 0.5f).SetAutoKill(false);
  int completes = 0;
  t.OnComplete([&] { ++completes; });
  runtime.Step(30);
  // Complete but still active: the handle stays usable, which Restart needs.
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());
  value = 0.7f;  // the restart goes back to the start value captured the first time
  t.Restart();
  // No frame has been stepped yet: Restart itself writes the start value back.
  EXPECT_EQ(value, 0.f);
  runtime.Step(15);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  runtime.Step(15);
  EXPECT_EQ(completes, 2);
  // A tween that does not kill itself has to be ended by its owner.
  t.Kill();
}

TEST_F(TweenTest, RelativeEndValueIsAnOffset) {
  node->SetLocalPosition({2, 3});
  DOLocalMove(node, {1, -1}, 0.5f).SetRelative();
  runtime.Step(30);
  EXPECT_EQ(node->LocalPosition(), (Vec2{3, 2}));
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
  // Mid is the angle after half the tween. Fast takes the shorter arc: 350 to 10 is +20 degrees,
  // so it passes 360, and 10 to 350 is -20, so it passes 0. FastBeyond360 goes straight by the
  // numbers: 350 to 10 is -340, with 180 in the middle.
  struct Case {
    float From, To;
    RotateMode Mode;
    float Mid;
  } cases[] = {
      {350, 10, RotateMode::Fast, 360},         {10, 350, RotateMode::Fast, 0},
      {0, 90, RotateMode::Fast, 45},            {0, 360, RotateMode::FastBeyond360, 180},
      {350, 10, RotateMode::FastBeyond360, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.From << " -> " << c.To);
    node->SetLocalRotation(c.From);
    DOLocalRotate(node, c.To, 1.f, c.Mode).SetEase(Ease::Linear);
    runtime.Step(30);
    EXPECT_NEAR(node->LocalRotation(), c.Mid, 1e-3f);
    // The tween is only half done and would fight the next case over the same rotation.
    Tweens::Kill(node);
  }
}

TEST_F(TweenTest, JumpArcsAboveTheStraightPathAndLandsOnTheEnd) {
  Node* parent = Node::Create("parent");
  parent->SetLocalPosition({100, 0});
  Node* hopper = parent->CreateChild("hopper");
  // The end is a world position. The hopper starts at world (100, 0) through its parent, so it
  // travels 10 across and 4 up, which is local (10, 4) at the landing.
  DOJump(hopper, {110, 4}, 3.f, 2, 1.f).SetEase(Ease::Linear);
  runtime.Step(15);  // top of the first arc: straight path (102.5, 1) plus the power
  EXPECT_NEAR(hopper->Position().x, 102.5f, 1e-3f);
  EXPECT_NEAR(hopper->Position().y, 4.f, 1e-3f);
  runtime.Step(15);  // between the arcs: on the straight path
  EXPECT_NEAR(hopper->Position().y, 2.f, 1e-3f);
  runtime.Step(30);
  EXPECT_EQ(hopper->Position(), (Vec2{110, 4}));
  EXPECT_EQ(hopper->LocalPosition(), (Vec2{10, 4}));
}

TEST_F(TweenTest, CurveEaseShapesTheTween) {
  // Reaches the end value halfway through and holds it; keyed over 0..2 to show the curve's
  // own span is mapped onto the tween's duration.
  AnimationCurve curve{{0, 0, 1, 1}, {1, 1, 1, 0}, {2, 1, 0, 0}};
  Tween t = FloatTween(8, 1.f).SetEase(curve);
  runtime.Step(15);
  // A quarter of the tween is 0.5 on the curve's 0..2 span, where the curve reads 0.5, giving 8 *
  // 0.5 = 4.
  EXPECT_NEAR(value, 4.f, 1e-3f);
  runtime.Step(15);
  EXPECT_NEAR(value, 8.f, 1e-3f);
  runtime.Step(15);
  EXPECT_NEAR(value, 8.f, 1e-3f);
}

TEST_F(TweenTest, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  Tweens::DelayedCall(0.5f, [&] { ++calls; });
  // One frame short of the half second.
  runtime.Step(29);
  EXPECT_EQ(calls, 0);
  runtime.Step(31);
  EXPECT_EQ(calls, 1);
}

// Tasks awaiting tweens.
Task<> AwaitTween(Tween t, Journal& journal) {
  // Runs during the call itself, before the first wait. The handle is a parameter by value and
  // lives in the coroutine, but the journal is a reference and must outlive the task.
  journal.push_back("before");
  co_await t;
  journal.push_back("after " + std::to_string(Time::FrameCount()));
}

// Waits through a task that takes a token, so the wait can be cancelled from outside.
Task<> AwaitAsTask(Tween t, Journal& journal, CancellationToken token) {
  co_await t.AsTask(token);
  journal.push_back("after " + std::to_string(Time::FrameCount()));
}

TEST_F(TweenTest, TasksResumeAfterTheTweenCompletesOrIsKilled) {
  Tween done = FloatTween(1, 0.5f);
  Task<> a = AwaitTween(done, journal);
  Tween killed = DOScale(node, 2.f, 5.f);
  Journal second;
  Task<> b = AwaitAsTask(killed, second, {});
  EXPECT_EQ(journal, (Journal{"before"}));

  runtime.Step(30);  // the tween completes in frame 30's tween phase
  EXPECT_TRUE(a.IsRunning());
  runtime.Step();    // and the task resumes in frame 31's task pass
  EXPECT_TRUE(a.IsDone());
  EXPECT_EQ(journal, (Journal{"before", "after 31"}));

  Destroy(node);
  // The destroy happens at the end of the first frame, the tween notices in the next, and the
  // waiting task resumes in the one after. A target's destruction fires no callbacks but still
  // releases whoever is waiting.
  runtime.Step(3);
  EXPECT_TRUE(b.IsDone());
  ASSERT_EQ(second.size(), 1u);

  // A finished tween and an empty handle do not wait at all.
  Journal third;
  Task<> c = AwaitTween(done, third);
  Task<> d = AwaitTween(Tween{}, third);
  EXPECT_TRUE(c.IsDone());
  EXPECT_TRUE(d.IsDone());
}

TEST_F(TweenTest, ACancelledWaitEndsTheTaskQuietly) {
  CancellationSource source;
  Tween t = FloatTween(1, 1.f);
  Task<> task = AwaitAsTask(t, journal, source.Token());
  runtime.Step(10);
  source.Cancel();
  // Runs past the tween's end, to show that its completion does not resume the cancelled task: the
  // line after the await never records anything.
  runtime.Step(60);
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_TRUE(journal.empty());
}

TEST(TweenRuntimeTest, EndingTheRuntimeEndsItsTweensWithoutCallbacks) {
  int kills = 0;
  {
    // Lives only inside this block, so the closing brace ends the runtime while the tween is still
    // running.
    Runtime runtime;
    Node* n = Node::Create("n");
    DOScale(n, 2.f, 1.f).OnKill([&] { ++kills; });
    runtime.Step(5);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 1);
  }
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  EXPECT_EQ(kills, 0);
  // The next runtime gets a fresh hook: tweens run again.
  Runtime runtime;
  float v = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.1f);
  // 0.1 seconds is six frames, so the tween must move from the very first frame of the new
  // runtime.
  runtime.Step(6);
  EXPECT_EQ(v, 1.f);
}

}  // namespace
