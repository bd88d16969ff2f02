// The collect effect: how an amount is split into payments (a table whose sums always equal the
// amount), whole flights through the particle emitter, where a flight starts, the guards for a
// particle maximum of 0 or less and an emitter without duration, and pooled flights.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <string>
#include <vector>

#include "Engine/Meta/Collect/CollectBehaviour.h"
#include "Engine/Meta/Collect/CollectItem.h"
#include "Engine/Meta/Collect/CollectItemPool.h"
#include "Engine/Meta/Collect/GameEventCollectData.h"
#include "platform/anim/UIParticleEmitter.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/Camera.h"
#include "platform/util/Log.h"

using namespace platform;
using Tesk::Engine::CollectBehaviour;
using Tesk::Engine::CollectData;
using Tesk::Engine::CollectItem;
using Tesk::Engine::CollectItemPool;
using Tesk::Engine::GameEventCollectData;

namespace {

// The 0LL start value makes the sum run in long long, so a split that overpays an amount near
// INT_MAX shows up as a wrong total instead of overflowing int.
long long Sum(const std::vector<int>& payments) {
  return std::accumulate(payments.begin(), payments.end(), 0LL);
}

// Records what flights report: the start event's amount goes to starts, collector payments go to
// payments in order, and the finish callback raises a counter. Tests either call the item's
// handlers by hand or step the runtime and let the emitter drive them.
class CollectItemTest : public ::testing::Test {
 protected:
  // A flight as a template would build it: an emitter and the item on one canvas node.
  CollectItem& MakeFlight(Node* parent, float duration = 1, int maxParticle = 15) {
    CollectItem* item = nullptr;
    // The emitter and item are configured inside the Instantiate callback, so their values are in
    // place before the item checks them: a duration of 0 has already been logged as an error by
    // the time this method returns.
    Instantiate(parent, "Flight", [&](Node& node) {
      auto& emitter = node.AddComponent<UIParticleEmitter>();
      emitter.Duration = duration;
      emitter.SpreadTime = 0.1f;
      emitter.FlightTime = 0.3f;
      item = &node.AddComponent<CollectItem>();
      item->_particle = &emitter;
      item->_maxParticle = maxParticle;
      item->_startCollectEvent.Bind([this](int amount) { starts.push_back(amount); });
      item->_collectorEvent.Bind([this](int payment) { payments.push_back(payment); });
    });
    return *item;
  }

  // Created on first use and then kept, so repeated calls within one test give the same node and a
  // flight's target can be compared with it by address.
  Node& Counter() {
    if (_counter == nullptr) {
      _counter = Node::Create("Counter");
      _counter->SetPosition({500, 1800});
    }
    return *_counter;
  }

  // Declared before the runtime, and so destroyed after it: a flight that still reports while the
  // runtime shuts down writes into live vectors.
  std::vector<int> starts;
  std::vector<int> payments;
  int finishes = 0;
  std::function<void()> finish = [this] { ++finishes; };
  // Before the runtime: a behaviour listening to it removes its listener at shutdown.
  GameEventCollectData collectEvent;
  Runtime runtime;

 private:
  Node* _counter = nullptr;
};

struct PaymentCase {
  const char* Name;
  int Amount;
  int MaxParticle;
  int Arrivals;
  std::vector<int> Payments;  // per arrival, then the finish's payment when one is due
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const PaymentCase& c, std::ostream* os) { *os << c.Name; }

// Builds an expected list of equal arrival payments, with the differing finish payment as the
// tail: Repeat(6, 12, {28}) is twelve sixes and then 28.
std::vector<int> Repeat(int value, int times, std::vector<int> tail = {}) {
  std::vector<int> list(static_cast<size_t>(times), value);
  list.insert(list.end(), tail.begin(), tail.end());
  return list;
}

class CollectPayments : public CollectItemTest, public ::testing::WithParamInterface<PaymentCase> {};

// Calls the arrival and finish handlers directly without stepping the runtime, so the number of
// arrivals is exactly the case's and does not depend on emitter timing.
TEST_P(CollectPayments, AddUpToTheAmount) {
  const PaymentCase& c = GetParam();
  CollectItem& item = MakeFlight(nullptr, 1, c.MaxParticle);
  item.OnCollectEvent(&Counter(), CollectData(nullptr, c.Amount), finish);
  for (int i = 0; i < c.Arrivals; ++i) item.OnCollectorEvent();
  item.OnFinishCollectEvent();
  EXPECT_EQ(payments, c.Payments);
  EXPECT_EQ(Sum(payments), c.Amount);
  EXPECT_EQ(starts, std::vector<int>{c.Amount});
  EXPECT_EQ(finishes, 1);
  // Finishing clears the collected value, so the item carries nothing into its next flight.
  EXPECT_EQ(item.CollectedValue(), 0);
}

// An arrival pays amount / maximum rounded down, but at least 1, and never more than is left. For
// 100 with a maximum of 15 that is 6, so 12 arrivals pay 72 and the finish pays 28. For 20 with a
// maximum of 3 the fourth arrival pays the last 2. Once the amount is used up, neither arrivals
// nor the finish record a payment, not even of 0. A maximum of 0 must not be divided by, and a
// negative one falls back to 1 per arrival.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollectPayments,
    ::testing::Values(PaymentCase{"Hundred", 100, 15, 12, Repeat(6, 12, {28})},
                      PaymentCase{"TenPaysOneEach", 10, 15, 8, Repeat(1, 8, {2})},
                      PaymentCase{"AmountEqualsTheMaximum", 15, 15, 12, Repeat(1, 12, {3})},
                      PaymentCase{"ExtraArrivalsPayNothing", 7, 15, 20, Repeat(1, 7)},
                      PaymentCase{"LastArrivalPaysWhatIsLeft", 20, 3, 4, {6, 6, 6, 2}},
                      PaymentCase{"NoArrivalAtAll", 1, 15, 0, {1}},
                      PaymentCase{"MaximumOfZero", 100, 0, 0, {100}},
                      PaymentCase{"NegativeMaximum", 100, -5, 3, Repeat(1, 3, {97})},
                      PaymentCase{"LargestAmount", INT_MAX, 15, 12, Repeat(143165576, 12, {INT_MAX - 12 * 143165576})}),
    [](const ::testing::TestParamInfo<PaymentCase>& info) { return std::string(info.param.Name); });

TEST_F(CollectItemTest, AFlightPaysAsItsParticlesArriveAndTheRestAtTheEnd) {
  CollectItem& item = MakeFlight(nullptr, 1, 15);
  auto* emitter = item._particle.Get();
  item.OnCollectEvent(&Counter(), CollectData(nullptr, 100), finish);
  EXPECT_EQ(item.SegmentCollectValue(), 6);
  // 0.8 x min(100, 15) = 12 particles over the emitter's 1 s.
  EXPECT_EQ(emitter->PlannedCount(), 12);
  EXPECT_EQ(emitter->Target(), &Counter());
  // Two steps are still inside the start delay, although the target and the planned count were
  // already set by the collect call itself.
  runtime.Step(2);
  EXPECT_FALSE(emitter->IsPlaying()) << "the emitter plays 50 ms after the start";
  ASSERT_TRUE(runtime.StepUntil([&] { return finishes > 0; }, 200));
  EXPECT_EQ(payments, Repeat(6, 12, {28}));
  EXPECT_EQ(starts, std::vector<int>{100});
  // The extra steps give a second finish time to show up.
  runtime.Step(30);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(item.IsCollecting());
}

// An amount of 0 or less also leaves the finish callback uncalled, so a caller cannot rely on it
// to learn that such a request is over.
TEST_F(CollectItemTest, NothingToCollectStartsNothing) {
  CollectItem& item = MakeFlight(nullptr);
  for (int amount : {0, -3}) item.OnCollectEvent(&Counter(), CollectData(nullptr, amount), finish);
  runtime.Step(120);
  EXPECT_TRUE(starts.empty());
  EXPECT_TRUE(payments.empty());
  EXPECT_EQ(finishes, 0);
  EXPECT_FALSE(item._particle->IsPlaying());
}

TEST_F(CollectItemTest, AFlightStartsAtTheScreenPointOfItsSource) {
  Node* cameraNode = Node::Create("Camera");
  cameraNode->SetTag(Camera::MainCameraTag);
  auto& camera = cameraNode->AddComponent<Camera>();
  camera.ScreenSizeOverride = {1080, 1920};
  Node* source = Node::Create("Chest");
  source->SetPosition({2, 1});

  CollectItem& item = MakeFlight(nullptr);
  item.OnCollectEvent(&Counter(), CollectData(source, 5), finish);
  // The position is set during the collect call, so no step is needed before reading it.
  EXPECT_EQ(item.GetNode().Position(), camera.WorldToScreenPoint({2, 1}));
  // Ends this flight by hand so that the next start has no running flight to settle.
  item.OnFinishCollectEvent();

  item.OnCollectEvent(&Counter(), CollectData(nullptr, 5), finish);
  // Without a source the flight starts at the world origin, which this camera shows at the middle
  // of its 1080 x 1920 screen: (540, 960).
  EXPECT_EQ(item.GetNode().Position(), camera.WorldToScreenPoint({0, 0}));
  EXPECT_EQ(item.GetNode().Position(), (Vec2{540, 960}));
  item.OnFinishCollectEvent();

  // In this mode the source's position is taken as it is, without the camera's conversion, and a
  // missing source gives (0, 0).
  item._isAnchorPosition = true;
  item.OnCollectEvent(&Counter(), CollectData(source, 5), finish);
  EXPECT_EQ(item.GetNode().Position(), (Vec2{2, 1}));
  item.OnFinishCollectEvent();
  item.OnCollectEvent(&Counter(), CollectData(nullptr, 5), finish);
  EXPECT_EQ(item.GetNode().Position(), (Vec2{0, 0}));
}

TEST_F(CollectItemTest, AnEmitterWithoutDurationIsRefusedAndItsFlightsPayAtOnce) {
  // The capture has to exist before the flight is built, because the error is logged during
  // building.
  LogCapture log;
  CollectItem& item = MakeFlight(nullptr, 0, 15);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "duration must be above 0"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Flight'"));
  item.OnCollectEvent(&Counter(), CollectData(nullptr, 40), finish);
  // The whole amount is paid inside the collect call, before any step.
  EXPECT_EQ(payments, std::vector<int>{40});
  EXPECT_EQ(finishes, 1);
  // Runs well past the usual start delay to show that nothing plays later and pays a second time.
  runtime.Step(120);
  EXPECT_EQ(payments, std::vector<int>{40});
  EXPECT_EQ(finishes, 1);
}

TEST_F(CollectItemTest, AMaximumOfZeroEmitsNothingAndPaysEverythingAtTheEnd) {
  CollectItem& item = MakeFlight(nullptr, 1, 0);
  item.OnCollectEvent(&Counter(), CollectData(nullptr, 30), finish);
  // The planned count is 0.8 x min(30, 0) = 0, so no particle arrives and the finish has to pay
  // all 30.
  EXPECT_FLOAT_EQ(item._particle->RateOverTime, 0);
  ASSERT_TRUE(runtime.StepUntil([&] { return finishes > 0; }, 30));
  EXPECT_EQ(payments, std::vector<int>{30});
}

TEST_F(CollectItemTest, StartingAgainMidFlightSettlesTheFirstFlight) {
  CollectItem& item = MakeFlight(nullptr, 1, 15);
  int firstFinishes = 0;
  std::function<void()> first = [&] { ++firstFinishes; };
  item.OnCollectEvent(&Counter(), CollectData(nullptr, 100), first);
  // Stops with at least three payments of 6 made, so 18 of the 100 are paid and up to 82 are still
  // owed.
  ASSERT_TRUE(runtime.StepUntil([&] { return payments.size() >= 3; }, 200));
  item.OnCollectEvent(&Counter(), CollectData(nullptr, 50), finish);
  // The first flight's own callback runs inside the second collect call, before the item takes
  // over the new callback.
  EXPECT_EQ(firstFinishes, 1);
  EXPECT_EQ(Sum(payments), 100) << "the first flight's remainder is paid before the second starts";
  ASSERT_TRUE(runtime.StepUntil([&] { return finishes > 0; }, 200));
  runtime.Step(30);
  // The second flight pays 50 / 15 = 3 for each of 12 particles and 14 at the finish. The total of
  // 150 shows that no leftover of the first flight is paid twice.
  EXPECT_EQ(Sum(payments), 150);
  EXPECT_EQ(firstFinishes, 1);
  EXPECT_EQ(finishes, 1);
}

// The item goes away during the start delay, so the pending play must cope with a missing item.
// The finish callback is not run in that case.
TEST_F(CollectItemTest, AFlightWhoseItemIsDestroyedBeforeItPlaysEndsQuietly) {
  CollectItem& item = MakeFlight(nullptr);
  item.OnCollectEvent(&Counter(), CollectData(nullptr, 20), finish);
  Destroy(&item.GetNode());
  runtime.Step(60);
  EXPECT_EQ(finishes, 0);
}

// Puts a behaviour between the event and the pool: a raised event makes the behaviour take a
// flight from the pool and send it to the attractor, and the flight returns to the pool when it
// ends.
class CollectBehaviourTest : public CollectItemTest {
 protected:
  void SetUp() override {
    Instantiate(nullptr, "Collect", [this](Node& root) {
      pool = &root.CreateChild("Pool")->AddComponent<CollectItemPool>();
      // The pool builds its flights through MakeFlight, so pooled flights report into the same
      // vectors as single ones.
      pool->_createObject.push_back([this](Node& parent) { return &MakeFlight(&parent); });
      behaviour = &root.AddComponent<CollectBehaviour>();
      behaviour->_collectEvent = &collectEvent;
      behaviour->_collectItemPool = pool;
      behaviour->SetAttractor(&Counter());
    });
  }

  CollectItemPool* pool = nullptr;
  CollectBehaviour* behaviour = nullptr;
};

TEST_F(CollectBehaviourTest, RequestsFlyPooledFlightsThatComeBackForReuse) {
  collectEvent.RaiseEvent(CollectData(nullptr, 100));
  collectEvent.RaiseEvent(CollectData(nullptr, 10));
  // The second request comes while the first flight is still out, so it needs an item of its own.
  EXPECT_EQ(pool->ObjectPool().CountActive(), 2);
  ASSERT_TRUE(runtime.StepUntil([&] { return pool->ObjectPool().CountInactive() == 2; }, 300));
  EXPECT_EQ(Sum(payments), 110);

  // Reused with nothing left over from the last flight: fresh amounts, no second hand-back.
  payments.clear();
  collectEvent.RaiseEvent(CollectData(nullptr, 33));
  // The total stays at 2, so the request was served by a returned flight and not by a new one.
  EXPECT_EQ(pool->ObjectPool().CountAll(), 2);
  ASSERT_TRUE(runtime.StepUntil([&] { return pool->ObjectPool().CountInactive() == 2; }, 300));
  // Leaves time for a late payment or a repeated hand-back from the earlier use to appear.
  runtime.Step(30);
  EXPECT_EQ(Sum(payments), 33);
  EXPECT_EQ(pool->ObjectPool().CountAll(), 2);
}

TEST_F(CollectBehaviourTest, NothingToCollectTakesNothingFromThePool) {
  collectEvent.RaiseEvent(CollectData(nullptr, 0));
  collectEvent.RaiseEvent(CollectData(nullptr, -5));
  // CountAll also covers idle items, so 0 means that no flight was even created.
  EXPECT_EQ(pool->ObjectPool().CountAll(), 0);
}

TEST_F(CollectBehaviourTest, ADisabledBehaviourHearsNoRequest) {
  behaviour->SetEnabled(false);
  // Disabling removes the listener from the event, so the request raised next is dropped, not
  // queued: after enabling again, one more request gives a count of 1, not 2.
  EXPECT_EQ(collectEvent.TypedListenerCount(), 0u);
  collectEvent.RaiseEvent(CollectData(nullptr, 10));
  EXPECT_EQ(pool->ObjectPool().CountAll(), 0);
  behaviour->SetEnabled(true);
  collectEvent.RaiseEvent(CollectData(nullptr, 10));
  EXPECT_EQ(pool->ObjectPool().CountAll(), 1);
}

// The flight loses its pool while under way, and the steps carry the runtime past the point where
// it would have been handed back. With 10 paid at least 1 at a time, there can be no more than 10
// payments.
TEST_F(CollectBehaviourTest, APoolDestroyedMidFlightLeavesNothingToHandBack) {
  collectEvent.RaiseEvent(CollectData(nullptr, 10));
  Destroy(&pool->GetNode());
  runtime.Step(120);
  EXPECT_TRUE(payments.size() <= 10);
}

}  // namespace
