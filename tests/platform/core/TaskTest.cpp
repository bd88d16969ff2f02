// Tasks on the frame loop: eager start, waits, time kinds under a pause hold, and cancellation
// that destroys the suspended frame without running any code after the wait.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

// Counts live instances, so a test can see that a cancelled frame's locals were destroyed.
struct Counted {
  static inline int Alive = 0;
  Counted() { ++Alive; }
  ~Counted() { --Alive; }
};

// The body runs up to the wait during the call, so Counted::Alive has already risen when this
// returns. The frame holds after by reference, so the caller's variable must outlive the task.
Task<> WaitFrames(int frames, int& after, CancellationToken token = {}) {
  Counted local;
  co_await DelayFrame(frames, token);
  ++after;
}

Task<int> Child(int& steps, CancellationToken token) {
  Counted local;
  co_await Delay(1.f, token);
  ++steps;
  co_return 7;
}

// The only wait is inside Child, and each of the two frames holds one Counted. Cancelling the
// inner wait must therefore also end this frame, which has no wait of its own on the token.
Task<> Parent(int& steps, int& result, CancellationToken token) {
  Counted local;
  result = co_await Child(steps, token);
  ++steps;
}

class TaskTest : public ::testing::Test {
 protected:
  void SetUp() override { Counted::Alive = 0; }
  // Each Step advances time by 0.1 s, so the numbers of frames below read as tenths of a second.
  Runtime runtime{RuntimeOptions{.FixedDelta = 0.1f}};
};

TEST_F(TaskTest, StartsAtOnceAndRunsToFirstWait) {
  int before = 0, after = 0;
  // The closure is kept in a named variable on purpose: a coroutine lambda reaches its captures
  // through the closure object, which must live as long as the task. The other capturing lambdas
  // here follow the same rule.
  auto body = [&]() -> Task<> {
    ++before;
    co_await NextFrame();
    ++after;
  };
  auto t = body();
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  runtime.Step();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, FramesAndResultsFlowThroughAwaitingChain) {
  int steps = 0, result = 0;
  auto t = Parent(steps, result, {});
  runtime.Step(9);  // 0.9 s
  EXPECT_EQ(steps, 0);
  // Eleven frames make 1.1 s, past the 1 s delay by a full frame, so rounding in the sum of 0.1
  // steps cannot matter. Child and Parent then both finish within these frames, each adding one to
  // steps.
  runtime.Step(2);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(result, 7);
  EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, CancellingDestroysTheWholeChainQuietly) {
  int steps = 0, result = 0;
  CancellationSource cts;
  auto t = Parent(steps, result, cts.Token());
  runtime.Step(3);
  EXPECT_EQ(Counted::Alive, 2);
  // Cancelling takes effect inside this call; the checks after it come before any Step.
  cts.Cancel();
  EXPECT_EQ(Counted::Alive, 0);  // both frames' locals are gone at once
  EXPECT_TRUE(t.IsCancelled());
  runtime.Step(20);
  EXPECT_EQ(steps, 0);  // nothing after the wait ever ran
  EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u);
}

TEST_F(TaskTest, WaitWithAlreadyCancelledTokenEndsAtTheNextSafePoint) {
  int after = 0;
  CancellationSource cts;
  cts.Cancel();
  // The token is cancelled beforehand, but the task still starts and creates its local. Forget
  // leaves no task object to drop, so the scheduler's frame count is what shows that the frame is
  // gone.
  WaitFrames(1, after, cts.Token()).Forget();
  runtime.Step(3);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(Counted::Alive, 0);
  EXPECT_EQ(Scheduler::Instance().LiveFrameCount(), 0u);
}

TEST_F(TaskTest, DestroyTokenOfComponentCancelsItsTasks) {
  int after = 0;
  Node* n = Node::Create("owner");
  auto& c = n->AddComponent<Component>();
  // A wait of 100 frames cannot finish in the single Step below, so only the destruction can end
  // it. The later 200 frames pass the point at which it would have resumed.
  WaitFrames(100, after, c.GetCancellationTokenOnDestroy()).Forget();
  Destroy(n);
  // Destroy is carried out at the end of the frame, so the token is cancelled during this Step.
  runtime.Step();
  EXPECT_EQ(Counted::Alive, 0);
  runtime.Step(200);
  EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, DisableAndDeactivateTokens) {
  int afterDisable = 0, afterDeactivate = 0;
  Node* n = Node::Create("owner");
  auto& c = n->AddComponent<Component>();
  WaitFrames(100, afterDisable, c.GetCancellationTokenOnDisable()).Forget();
  WaitFrames(100, afterDeactivate, n->DeactivateToken()).Forget();
  c.SetEnabled(false);
  EXPECT_EQ(Counted::Alive, 1);  // only the disable one ended
  // The component is already disabled, so only the node's own token is left to be cancelled here.
  n->SetActive(false);
  EXPECT_EQ(Counted::Alive, 0);
  c.SetEnabled(true);
  n->SetActive(true);
  // The token handed out before the disable stays cancelled; asking again after the component is
  // enabled gives one that is not.
  EXPECT_FALSE(c.GetCancellationTokenOnDisable().IsCancellationRequested());  // a fresh period
}

TEST_F(TaskTest, LinkedTokenCancelsWithEitherSource) {
  CancellationSource a, b;
  // Source a is never cancelled, so the change below can come only from b.
  auto linked = CancellationSource::CreateLinked({a.Token(), b.Token()});
  EXPECT_FALSE(linked.IsCancellationRequested());
  b.Cancel();
  EXPECT_TRUE(linked.IsCancellationRequested());
}

TEST_F(TaskTest, ScaledWaitsStopUnderPauseHoldAndRealtimeWaitsDont) {
  bool scaledDone = false, realDone = false;
  auto scaledBody = [&]() -> Task<> {
    co_await Delay(0.5f);
    scaledDone = true;
  };
  auto scaled = scaledBody();
  auto realBody = [&]() -> Task<> {
    co_await Delay(0.5f, TimeKind::Realtime);
    realDone = true;
  };
  auto real = realBody();
  {
    PauseHold hold;
    PauseHold second;
    EXPECT_EQ(Time::TimeScale(), 0.f);
    // Holds are counted rather than kept as one flag, so releasing one must not resume time while
    // another remains.
    second.Release();
    EXPECT_EQ(Time::TimeScale(), 0.f);  // one hold left still pauses
    // Ten frames are 1 s of real time, twice what the real-time wait needs, while scaled time does
    // not move.
    runtime.Step(10);
    EXPECT_TRUE(realDone);
    EXPECT_FALSE(scaledDone);
  }
  EXPECT_EQ(Time::TimeScale(), 1.f);
  // None of the 0.5 s had passed under the hold, so the scaled wait needs its full length now; six
  // frames give 0.6 s.
  runtime.Step(6);
  EXPECT_TRUE(scaledDone);
}

TEST_F(TaskTest, WaitUntilWithTimeoutReturnsFalseInsteadOfThrowing) {
  bool flag = false;
  int outcome = -1;
  auto tBody = [&]() -> Task<> {
    bool ok = co_await WaitUntil([&] { return flag; }, WaitOptions{.Timeout = 0.3f});
    outcome = ok ? 1 : 0;
  };
  auto t = tBody();
  // Five frames make 0.5 s, past the 0.3 s limit while flag is still false.
  runtime.Step(5);
  EXPECT_EQ(outcome, 0);

  // Without this reset the 0 from the first wait would still be there, and a second wait that
  // never resumed would look like one that timed out.
  outcome = -1;
  auto uBody = [&]() -> Task<> {
    bool ok = co_await WaitUntil([&] { return flag; }, WaitOptions{.Timeout = 5});
    outcome = ok ? 1 : 0;
  };
  auto u = uBody();
  // This frame checks the condition while it is still false, so the wait goes on; the next one
  // finds it true, long before the 5 s limit.
  runtime.Step();
  flag = true;
  runtime.Step();
  EXPECT_EQ(outcome, 1);
}

TEST_F(TaskTest, PositionalTimeoutFormsCarryATokenAndAClock) {
  bool flag = false;
  int outcome = -1;
  CancellationSource cts;
  auto waitBody = [&]() -> Task<> {
    bool ok = co_await WaitUntil([&] { return flag; }, 0.2f, TimeKind::Realtime, cts.Token());
    outcome = ok ? 1 : 0;
    ok = co_await WaitWhile([&] { return !flag; }, 5.f, TimeKind::Scaled, cts.Token());
    outcome = 10;
  };
  auto t = waitBody();
  {
    PauseHold hold;  // a real-time limit runs out under a pause hold
    // Three frames are 0.3 s of real time, past the 0.2 s limit. The first wait returns false,
    // outcome becomes 0, and the task moves on to the second wait.
    runtime.Step(3);
  }
  EXPECT_EQ(outcome, 0);
  // The cancel comes before flag is set. With flag true the second wait would end at its next
  // check and set outcome to 10, so the 0 below shows that the cancel won.
  cts.Cancel();
  flag = true;
  runtime.Step(3);
  EXPECT_EQ(outcome, 0);  // cancelled while waiting: nothing after the wait ran
  EXPECT_TRUE(t.IsCancelled());
}

TEST_F(TaskTest, WaitRegisteredThisFrameIsFirstCheckedNextFrame) {
  int order = 0, seen = -1;
  auto tBody = [&]() -> Task<> {
    co_await NextFrame();
    seen = order;
  };
  auto t = tBody();
  EXPECT_EQ(seen, -1);
  // Set after the task has suspended, so seeing 1 proves that the rest of the body ran in the Step
  // and not during the call.
  order = 1;
  runtime.Step();
  EXPECT_EQ(seen, 1);
}

TEST_F(TaskTest, DroppingTheTaskObjectDestroysItsFrame) {
  int after = 0;
  {
    // The task object owns its frame here, unlike after Forget, so leaving the scope destroys the
    // suspended frame and its local.
    auto t = WaitFrames(5, after);
    EXPECT_EQ(Counted::Alive, 1);
  }
  EXPECT_EQ(Counted::Alive, 0);
  runtime.Step(10);
  EXPECT_EQ(after, 0);
}

TEST_F(TaskTest, ExceptionsReachTheAwaiterOrTheLog) {
  auto thrower = []() -> Task<int> {
    co_await NextFrame();
    throw std::runtime_error("boom");
  };
  bool caught = false;
  auto tBody = [&]() -> Task<> {
    try {
      co_await thrower();
    } catch (const std::runtime_error&) {
      caught = true;
    }
  };
  auto t = tBody();
  LogCapture log;
  // The same body runs twice: the awaited run hands its exception to the catch block above, while
  // the detached one has no awaiter, so its exception goes to the log.
  thrower().Forget();
  runtime.Step(2);
  EXPECT_TRUE(caught);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(TaskTest, ShutdownDestroysDetachedFrames) {
  int after = 0;
  {
    Runtime inner;
    // At 100 frames the wait is far from done, so only the end of the inner runtime can destroy
    // the frame.
    WaitFrames(100, after).Forget();
    EXPECT_EQ(Counted::Alive, 1);
  }
  EXPECT_EQ(Counted::Alive, 0);
}

TEST_F(TaskTest, CancellingFromInsideAResumedTaskIsSafe) {
  CancellationSource other;
  int afterOther = 0;
  WaitFrames(10, afterOther, other.Token()).Forget();
  auto cancellerBody = [&]() -> Task<> {
    co_await NextFrame();
    // This runs while the scheduler is resuming tasks, and it removes another task that is still
    // waiting.
    other.Cancel();
    // A second wait after the cancel shows that the scheduler still resumes tasks properly; two of
    // the three frames are needed for it.
    co_await NextFrame();
  };
  auto canceller = cancellerBody();
  runtime.Step(3);
  EXPECT_EQ(afterOther, 0);
  EXPECT_EQ(Counted::Alive, 0);
  EXPECT_TRUE(canceller.IsDone());
}

}  // namespace
