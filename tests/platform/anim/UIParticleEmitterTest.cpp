// The attractor emitter at 60 frames per second: every particle arrives once, the play finishes
// exactly once (also when it emits nothing), and the flight follows a target that moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/UIParticleEmitter.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/HeadlessBackend.h"

using namespace platform;

namespace {

class UIParticleEmitterTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Node* flight = Node::Create("Flight");
  Node* counter = Node::Create("Counter");
  UIParticleEmitter& emitter = flight->AddComponent<UIParticleEmitter>();
  int arrivals = 0;
  std::vector<int64_t> finishedFrames;

  void SetUp() override {
    flight->SetPosition({100, 100});
    counter->SetPosition({900, 1700});
    emitter.SetTarget(counter);
    emitter.OnParticleArrived.Add([this] { ++arrivals; });
    emitter.OnFinished.Add([this] { finishedFrames.push_back(Time::FrameCount()); });
  }
};

TEST_F(UIParticleEmitterTest, EveryParticleArrivesThenThePlayFinishesOnce) {
  emitter.Duration = 1;
  emitter.RateOverTime = 12;
  emitter.Play();  // before frame 1
  runtime.Step(110);
  EXPECT_EQ(arrivals, 11);
  EXPECT_TRUE(finishedFrames.empty());
  // The last particle leaves at 1 s and lands 0.25 + 0.6 s later, on frame 111.
  runtime.Step();
  EXPECT_EQ(arrivals, 12);
  EXPECT_EQ(finishedFrames, (std::vector<int64_t>{111}));
  EXPECT_FALSE(emitter.IsPlaying());
  runtime.Step(120);
  EXPECT_EQ(arrivals, 12);
  EXPECT_EQ(finishedFrames.size(), 1u);
  EXPECT_EQ(emitter.EmittedCount(), 12);
  EXPECT_EQ(emitter.ArrivedCount(), 12);
}

TEST_F(UIParticleEmitterTest, CollectRatesEmitFourFifthsOfTheCappedAmount) {
  // A flight of `amount` coins emits at (1 / duration) x min(amount, 15) x 0.8 per second.
  struct Case {
    int Amount;
    int Particles;
  };
  const Case cases[] = {{100, 12}, {10, 8}, {2, 1}, {1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Amount);
    arrivals = 0;
    finishedFrames.clear();
    emitter.Duration = 0.7f;
    emitter.RateOverTime = 1.f / emitter.Duration * static_cast<float>(std::min(c.Amount, 15)) * 0.8f;
    emitter.Play();
    runtime.Step(200);
    EXPECT_EQ(arrivals, c.Particles);
    EXPECT_EQ(finishedFrames.size(), 1u);
  }
}

// Starts the emitter from its Update on a chosen frame, as a game component would.
struct Starter : Component {
  UIParticleEmitter* Emitter = nullptr;
  int64_t OnFrame = 0;
  void Update() override {
    if (Time::FrameCount() == OnFrame) Emitter->Play();
  }
};

TEST_F(UIParticleEmitterTest, APlayWithNothingToEmitFinishesOnTheNextFrame) {
  struct Case {
    const char* Name;
    float Duration, Rate;
  };
  const Case cases[] = {{"rate 0", 1, 0}, {"duration 0", 0, 30}, {"both 0", 0, 0}};
  auto& starter = Node::Create("Starter")->AddComponent<Starter>();
  starter.Emitter = &emitter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    finishedFrames.clear();
    emitter.Duration = c.Duration;
    emitter.RateOverTime = c.Rate;
    starter.OnFrame = Time::FrameCount() + 2;
    runtime.Step(2);  // Play runs inside this frame's Update phase
    EXPECT_TRUE(emitter.IsPlaying());
    EXPECT_TRUE(finishedFrames.empty());
    runtime.Step();
    EXPECT_EQ(finishedFrames, (std::vector<int64_t>{starter.OnFrame + 1}));
    runtime.Step(30);
    EXPECT_EQ(finishedFrames.size(), 1u);
    EXPECT_EQ(arrivals, 0);
  }
}

TEST_F(UIParticleEmitterTest, BurstsEmitAtTheirTimes) {
  emitter.RateOverTime = 0;
  emitter.Duration = 0.5f;
  emitter.Bursts = {{0, 3}, {0.5f, 2}, {0.6f, 10}};  // the last lies past the duration
  EXPECT_EQ(emitter.PlannedCount(), 5);
  emitter.Play();
  runtime.Step();
  EXPECT_EQ(emitter.ParticleCount(), 3);
  runtime.Step(200);
  EXPECT_EQ(arrivals, 5);
  EXPECT_EQ(finishedFrames.size(), 1u);
}

TEST_F(UIParticleEmitterTest, FlightFollowsATargetThatMovesOrGoes) {
  emitter.Duration = 0.1f;
  emitter.RateOverTime = 50;  // five particles
  emitter.Play();
  runtime.Step(20);  // all drifting out around the emitter
  for (const auto& p : emitter.Particles()) EXPECT_LT(Vec2::Distance(p.Position, {100, 100}), 60.f);

  counter->SetPosition({-500, 300});
  emitter.SetTarget(counter);
  runtime.Step(32);  // just before the first lands: every one is most of the way to the new place
  ASSERT_EQ(emitter.ParticleCount(), 5);
  for (const auto& p : emitter.Particles()) EXPECT_LT(Vec2::Distance(p.Position, {-500, 300}), 200.f);

  HeadlessBackend backend;
  UIDrawContext context;
  context.Backend = &backend;
  emitter.Draw(context);
  EXPECT_EQ(backend.SpritesDrawn, emitter.ParticleCount());

  // A target destroyed mid-flight: the particles still land, at its last place.
  Destroy(counter);
  runtime.Step(30);
  EXPECT_EQ(arrivals, 5);
  EXPECT_EQ(finishedFrames.size(), 1u);
}

TEST_F(UIParticleEmitterTest, PlayingAgainFinishesTheEarlierPlayFirst) {
  emitter.Duration = 1;
  emitter.RateOverTime = 10;
  emitter.Play();
  runtime.Step(30);  // five emitted, none landed yet
  EXPECT_EQ(arrivals, 0);
  emitter.Play();
  EXPECT_EQ(arrivals, 5);  // the earlier play's particles land at once
  EXPECT_EQ(finishedFrames.size(), 1u);
  runtime.Step(200);
  EXPECT_EQ(arrivals, 15);
  EXPECT_EQ(finishedFrames.size(), 2u);
}

TEST_F(UIParticleEmitterTest, StoppingLetsFlightsLandOrDropsThem) {
  emitter.Duration = 1;
  emitter.RateOverTime = 10;
  emitter.Play();
  runtime.Step(30);
  emitter.Stop();
  runtime.Step(200);
  EXPECT_EQ(arrivals, 5);
  EXPECT_EQ(finishedFrames.size(), 1u);

  arrivals = 0;
  emitter.Play();
  runtime.Step(30);
  emitter.Stop(StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(finishedFrames.size(), 2u);
  runtime.Step(200);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(finishedFrames.size(), 2u);
}

TEST_F(UIParticleEmitterTest, ScaledFlightsStandStillUnderAPauseHold) {
  emitter.Duration = 0.2f;
  emitter.RateOverTime = 10;
  emitter.Play();
  {
    PauseHold hold;
    runtime.Step(120);
    EXPECT_EQ(emitter.EmittedCount(), 0);
    emitter.UnscaledTime = true;
    runtime.Step(120);
    EXPECT_EQ(arrivals, 2);
  }
}

}  // namespace
