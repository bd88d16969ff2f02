// Particles at 60 frames per second: bursts, rate over time, lifetimes, the cap, the cone,
// stop and pause, scaled time, and repeatable draws.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/scene2d/ParticleSystem.h"

using namespace platform;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  Runtime runtime;
  ParticleSystem& ps = Make();

  static ParticleSystem& Make() {
    Node* n = Node::Create("fx");
    // The batch ends when Make returns, after the fields are set, so the system wakes with a rate
    // of 0 and emits nothing on its own.
    ActivationBatch batch;  // fields set before it wakes and starts playing
    auto& p = n->AddComponent<ParticleSystem>();
    p.RateOverTime = 0;
    p.StartLifetime = 1;
    p.Duration = 5;
    return p;
  }
};

TEST_F(ParticleSystemTest, ABurstAtTheStartLivesItsLifetime) {
  // The system is already playing, but a burst at time 0 is emitted only in the first Step, so
  // setting it here is still in time.
  ps.Bursts = {{0, 20}};
  ps.Looping = false;
  ps.Duration = 0.5f;
  EXPECT_TRUE(ps.IsPlaying());
  runtime.Step();
  EXPECT_EQ(ps.ParticleCount(), 20);
  // The burst was born in frame 1, so at frame 59 it is not yet a second old; two more frames
  // bring it to 60 frames of age.
  runtime.Step(58);
  EXPECT_EQ(ps.ParticleCount(), 20);
  runtime.Step(2);  // one second after their birth
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsRateTimesSeconds) {
  struct Case {
    float Rate;
    // Expected is Rate × Frames / 60, for example 10 × 120 / 60 = 20. For 7.5 per second the exact
    // value is 7.5, which the tolerance of one particle covers.
    int Frames;
    int Expected;
  } cases[] = {{10, 120, 20}, {7.5f, 60, 8}, {60, 30, 30}, {3, 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Rate << "/s for " << c.Frames << " frames");
    // Clearing removes the particles of the previous case, so each count starts from zero.
    ps.Stop(StopBehavior::StopEmittingAndClear);
    // The longest case lasts two seconds, so with this lifetime no particle dies and the count
    // equals what was emitted.
    ps.StartLifetime = 100;
    ps.RateOverTime = c.Rate;
    ps.Play();
    runtime.Step(c.Frames);
    EXPECT_NEAR(ps.ParticleCount(), c.Expected, 1);
  }
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsEachCycleAndTheCapHolds) {
  ps.Duration = 0.5f;
  ps.StartLifetime = 100;
  // Each 0.5 s cycle emits 3 + 2 = 5, so 60 frames give 10. Two more cycles would reach 20, but
  // the cap set below stops the count at 12.
  ps.Bursts = {{0, 3}, {0.25f, 2}};
  runtime.Step(60);  // two cycles
  EXPECT_EQ(ps.ParticleCount(), 10);
  ps.MaxParticles = 12;
  runtime.Step(60);
  EXPECT_EQ(ps.ParticleCount(), 12);
}

TEST_F(ParticleSystemTest, DirectionsStayInTheConeAndRepeatWithTheSeed) {
  ps.Bursts = {{0, 50}};
  ps.EmitAngle = 90;
  // The angle opens to each side of the direction: 90 ± 30 gives the range from 60 to 120 degrees
  // checked below.
  ps.ConeAngle = 30;
  ps.StartSpeed = 2;
  runtime.Step();
  std::vector<Vec2> first;
  for (const Particle& p : ps.Particles()) {
    float degrees = std::atan2(p.Velocity.y, p.Velocity.x) * 180 / 3.14159265f;
    EXPECT_GE(degrees, 60 - 1e-3f);
    EXPECT_LE(degrees, 120 + 1e-3f);
    EXPECT_NEAR(p.Velocity.Length(), 2.f, 1e-4f);
    first.push_back(p.Velocity);
  }
  // Not all the same direction.
  EXPECT_NE(first.front(), first.back());

  ps.Stop(StopBehavior::StopEmittingAndClear);
  ps.Play();
  runtime.Step();
  ASSERT_EQ(ps.ParticleCount(), 50);
  // Exact equality is intended: clearing and playing again restarts the random draws, so particle
  // i gets the same velocity bit for bit.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(ps.Particles()[i].Velocity, first[i]);
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnClearRemovesThem) {
  ps.RateOverTime = 60;
  runtime.Step(30);
  int alive = ps.ParticleCount();
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  // The oldest particle is about 40 frames old after this, below its 60-frame lifetime, so a
  // changed count could only come from new emission.
  runtime.Step(10);
  EXPECT_EQ(ps.ParticleCount(), alive);  // no new ones, the old ones not yet dead
  runtime.Step(60);
  EXPECT_EQ(ps.ParticleCount(), 0);

  ps.Play();
  runtime.Step(30);
  ps.Stop(StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PausesAndPauseHoldsFreezeTheSimulation) {
  ps.RateOverTime = 10;
  ps.StartSpeed = 1;
  runtime.Step(30);
  int alive = ps.ParticleCount();
  Vec2 where = ps.Particles().at(0).Position;
  {
    PauseHold hold;
    // Sixty frames would be enough for new particles and for the old ones to die, so an unchanged
    // count shows that emission and ageing both stand still.
    runtime.Step(60);
    EXPECT_EQ(ps.ParticleCount(), alive);
    EXPECT_EQ(ps.Particles().at(0).Position, where);
  }
  // The hold is gone and time runs again, so only the system's own pause keeps the particle in
  // place.
  ps.Pause();
  runtime.Step(60);
  EXPECT_EQ(ps.Particles().at(0).Position, where);
  ps.Play();  // resumes
  runtime.Step();
  EXPECT_NE(ps.Particles().at(0).Position, where);
}

TEST_F(ParticleSystemTest, SizeColourAndMotionOverTheParticlesLife) {
  ps.StartSize = 2;
  ps.SizeAtBirth = 1;
  ps.SizeAtDeath = 0;
  ps.StartColor = {1, 1, 1, 0.5f};
  ps.ColorAtBirth = {1, 0, 0, 1};
  ps.ColorAtDeath = {0, 0, 1, 0};
  ps.StartSpeed = 0;
  ps.GravityModifier = 1;
  ps.EmitAngle = 0;
  ps.ConeAngle = 0;
  ps.GetNode().SetPosition({3, 4});
  ps.Emit(1);
  // Thirty frames are half of the one-second life, so size and colour are halfway: size 2 × 0.5 =
  // 1, red 0.5, and alpha 0.5 × 0.5 = 0.25.
  runtime.Step(30);
  const Particle& p = ps.Particles().at(0);
  EXPECT_NEAR(ps.SizeOf(p), 1.f, 1e-3f);
  Color c = ps.ColorOf(p);
  EXPECT_NEAR(c.r, 0.5f, 1e-3f);
  EXPECT_NEAR(c.b, 0.5f, 1e-3f);
  EXPECT_NEAR(c.a, 0.25f, 1e-3f);
  // Half a second of falling: about g t² / 2 = 1.23 units down.
  Vec2 w = ps.WorldPositionOf(p);
  EXPECT_EQ(w.x, 3.f);
  // The tolerance leaves room for the error of moving in frame-sized steps instead of along the
  // exact curve.
  EXPECT_NEAR(w.y, 4 - 1.23f, 0.05f);
}

}  // namespace
