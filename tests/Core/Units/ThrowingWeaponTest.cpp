// Thrown items on the frame loop at 1/60 s: the flight to where the target stood, the arc and the
// flight time drawn from their ranges, the hit on arrival, objects recycled by their thrower's
// pool, and throws whose thrower or target left while they flew.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Core/Battle/Unit/ThrowingWeaponEventPool.h"
#include "Core/Units/UnitsTestSupport.h"
#include "CustomSO/SpriteAsset.h"
#include "platform/core/Time.h"
#include "platform/scene2d/SpriteRenderer.h"

namespace {

using namespace unitstest;
using platform::Node;
using platform::Vec2;
using Vorlen::Core::ThrowingWeaponEvent;
using Vorlen::Core::ThrowingWeaponEventPool;
using Vorlen::GameAssets::SpriteAsset;

// Converts frame counts to seconds and doubles as the slack on flight times, since a landing is
// only seen on a whole frame.
constexpr float Frame = 1.f / 60.f;

class ThrowingWeaponTest : public UnitsTest {
 protected:
  ThrowingWeaponTest() {
    platform::Sprite sprite;
    sprite.Name = "dagger";
    dagger.SetSprite(sprite);
    sprite.Name = "axe";
    axe.SetSprite(sprite);
  }

  // A pool of thrown items under `thrower`, as an agent's template builds it.
  static ThrowingWeaponEventPool& GivePool(Node& thrower) {
    // The pool sits on a child of the thrower, so destroying the thrower takes its throws along
    // and hiding it makes them inactive in the hierarchy. The last test relies on both.
    auto& pool = thrower.CreateChild("Throws")->AddComponent<ThrowingWeaponEventPool>();
    pool._createObject.push_back([](Node& parent) {
      Node* node = Node::Create("Thrown", &parent);
      auto& image = node->AddComponent<platform::SpriteRenderer>();
      auto& weapon = node->AddComponent<ThrowingWeaponEvent>();
      weapon._weaponImage = &image;
      return &weapon;
    });
    return pool;
  }

  // Inactive objects are included because a landed throw is hidden. The size of the result
  // therefore counts flying and returned objects alike, which is how the tests tell reuse from a
  // new object.
  static std::vector<ThrowingWeaponEvent*> Objects(ThrowingWeaponEventPool& pool) {
    std::vector<ThrowingWeaponEvent*> all;
    pool.GetNode().GetComponentsInChildren(all, platform::IncludeInactive::Yes);
    return all;
  }

  SpriteAsset dagger, axe;
};

TEST_F(ThrowingWeaponTest, AThrowArcsToWhereTheTargetStoodAndHitsOnArrivalWithinItsFlightTime) {
  Node* thrower = Node::Create("Thrower");
  thrower->SetPosition({-3, 0});
  Node* target = Node::Create("Target");
  target->SetPosition({4, 0});
  ThrowingWeaponEventPool& pool = GivePool(*thrower);

  // -1 stands for not landed yet. Frame counts are not negative, so the first landing makes
  // `landedFrame >= 0` true and ends the stepping below.
  int landedFrame = -1;
  Vec2 landedAt;
  // The position has to be read inside the callback: once the throw is over the object is back at
  // the thrower, around x = -3, and no longer at the target.
  pool.Throw(*target, &dagger, [&] {
    landedFrame = static_cast<int>(platform::Time::FrameCount());
    landedAt = Objects(pool)[0]->GetNode().Position();
  });
  const int thrownFrame = static_cast<int>(platform::Time::FrameCount());
  ThrowingWeaponEvent* weapon = Objects(pool).at(0);
  EXPECT_TRUE(weapon->IsFlying());
  EXPECT_TRUE(weapon->GetNode().ActiveInHierarchy());
  EXPECT_EQ(weapon->_weaponImage->Sprite, &dagger.Sprite());
  EXPECT_EQ(pool.InFlightCount(), 1);
  target->SetPosition({9, 9});  // a target that moves after the throw is not followed

  // Thrower and target both stand at y = 0, so the height measured is the arc alone. The limit of
  // 120 frames is 2 s, twice the longest flight; a throw that never lands fails at the assertion
  // after it.
  float peak = 0;
  runtime.StepUntil([&] {
    peak = std::max(peak, weapon->GetNode().Position().y);
    return landedFrame >= 0;
  }, 120);
  ASSERT_GE(landedFrame, 0);
  // Flights of 0.5 to 1 s take 30 to 60 frames; with one frame of slack at each end, about 29 to
  // 61 pass.
  const float flight = static_cast<float>(landedFrame - thrownFrame) * Frame;
  EXPECT_GE(flight, 0.5f - Frame);
  EXPECT_LE(flight, 1.f + Frame);
  EXPECT_NEAR(landedAt.x, 4.f, 1e-4f);
  EXPECT_NEAR(landedAt.y, 0.f, 1e-4f);
  // The arc rises by the drawn jump power, between 1 and 2 world units over the straight path.
  EXPECT_GE(peak, 0.9f);
  // The lower bound above is 0.9 and not 1 because the height is sampled once per frame and can
  // step over the very top.
  EXPECT_LE(peak, 2.f + 1e-4f);

  // Back at the thrower, hidden, and the one object serves the next throw; without a sprite it
  // keeps the picture it has.
  EXPECT_FALSE(weapon->IsFlying());
  EXPECT_FALSE(weapon->GetNode().ActiveSelf());
  EXPECT_EQ(weapon->GetNode().LocalPosition().x, 0.f);
  EXPECT_EQ(pool.InFlightCount(), 0);
  pool.Throw(*target, nullptr, [] {});
  EXPECT_EQ(Objects(pool).size(), 1u);
  EXPECT_EQ(weapon->_weaponImage->Sprite, &dagger.Sprite());
  EXPECT_TRUE(weapon->IsFlying());
}

TEST_F(ThrowingWeaponTest, SeveralThrowsFlyAtOnceOnGameTimeAndEachComesBack) {
  Node* thrower = Node::Create("Thrower");
  Node* target = Node::Create("Target");
  target->SetPosition({5, 0});
  ThrowingWeaponEventPool& pool = GivePool(*thrower);

  // Only the number of landings is checked later, because each throw draws its own flight time and
  // the order is not fixed.
  std::vector<std::string> landed;
  pool.Throw(*target, &dagger, [&] { landed.push_back("dagger"); });
  pool.Throw(*target, &axe, [&] { landed.push_back("axe"); });
  pool.Throw(*target, &dagger, [&] { landed.push_back("dagger2"); });
  EXPECT_EQ(Objects(pool).size(), 3u);
  EXPECT_EQ(pool.InFlightCount(), 3);

  // A time scale of 0 holds every flight.
  platform::Time::SetTimeScale(0);
  // At normal speed 120 frames are 2 s, enough for all three flights to end, so an empty list
  // shows that they follow scaled time.
  runtime.Step(120);
  EXPECT_TRUE(landed.empty());
  platform::Time::SetTimeScale(1);

  // The longest flight is 1 s, or 60 frames; the extra frame covers rounding to whole frames.
  runtime.Step(61);
  EXPECT_EQ(landed.size(), 3u);
  EXPECT_EQ(pool.InFlightCount(), 0);
  for (ThrowingWeaponEvent* weapon : Objects(pool)) EXPECT_FALSE(weapon->GetNode().ActiveSelf());
  pool.Throw(*target, &axe, [] {});
  EXPECT_EQ(Objects(pool).size(), 3u) << "a returned object is reused";
}

TEST_F(ThrowingWeaponTest, TwoThrowsAtOneTargetLandInTheOrderOfTheirFlightTimes) {
  // Each flight draws its own time, so a later throw may land first. Some seed shows it: the
  // second of two throws lands before the first.
  bool overtaken = false;
  for (uint32_t seed = 1; seed <= 20 && !overtaken; ++seed) {
    // Seeding makes each round's draws repeatable, so the test passes or fails the same way on
    // each run.
    platform::Random::InitState(seed);
    Node* thrower = Node::Create("Thrower");
    Node* target = Node::Create("Target");
    target->SetPosition({5, 0});
    ThrowingWeaponEventPool& pool = GivePool(*thrower);
    std::vector<int> landed;
    pool.Throw(*target, &dagger, [&] { landed.push_back(1); });
    // The first throw gets a head start of one frame, so the second overtakes it only by drawing a
    // flight time shorter by more than that.
    runtime.Step();
    pool.Throw(*target, &axe, [&] { landed.push_back(2); });
    runtime.Step(61);
    ASSERT_EQ(landed.size(), 2u);
    overtaken = landed == std::vector<int>{2, 1};
    // Both throws have landed by now, so no callback is left that refers to this round's `landed`
    // list. The pair goes before the next seed builds its own.
    platform::Destroy(thrower);
    platform::Destroy(target);
    runtime.Step();
  }
  EXPECT_TRUE(overtaken);
}

TEST_F(ThrowingWeaponTest, AnAgentsHitLandsOnArrivalWithItsItemsPicture) {
  auto& sword = items.Make("sword");
  // The sword carries the axe's picture, so the sprite check below shows that the image was found
  // through the placed item's id in the damage data.
  sword.Image = &axe;
  auto pack = OpenBackpack();
  ::EquipItem& placed = Place(*pack, sword, 0);
  Fighter attacker = Spawn(MakeUnit(50, 0, 0, pack));
  Fighter defender = Spawn(MakeUnit(50), true);
  defender.Agent->GetNode().SetPosition({6, 0});
  ThrowingWeaponEventPool& pool = GivePool(attacker.Agent->GetNode());
  attacker.Agent->_throwingWeaponEventPool = &pool;
  std::vector<int> heard;
  attacker.Agent->RegisterCallbackHitEvent([&](const std::string&, int damage) { heard.push_back(damage); });

  attacker.Agent->Attack(defender.Agent, DamageData(placed.EntityId, 9, 0.f, 2.f));
  EXPECT_EQ(Objects(pool).at(0)->_weaponImage->Sprite, &axe.Sprite());
  // 29 frames fall one short of the shortest flight of 0.5 s, so HP must still be full whatever
  // time was drawn.
  runtime.Step(29);
  EXPECT_EQ(defender.TheUnit->RemainHp(), 50) << "nothing lands in the first half second";
  // 29 + 32 = 61 frames, one more than the longest flight; the hit of 9 then leaves 50 - 9 = 41.
  runtime.Step(32);
  EXPECT_EQ(defender.TheUnit->RemainHp(), 41);
  EXPECT_EQ(heard, std::vector<int>{9});
  EXPECT_EQ(pool.InFlightCount(), 0);
}

TEST_F(ThrowingWeaponTest, AThrowWhoseSideLeftInFlightLandsNowhereAndLeavesNothingTaken) {
  enum class Leaves { Target, Thrower, ThrowerHidden };
  for (Leaves leaves : {Leaves::Target, Leaves::Thrower, Leaves::ThrowerHidden}) {
    SCOPED_TRACE(static_cast<int>(leaves));
    Fighter attacker = Spawn(MakeUnit(50));
    Fighter defender = Spawn(MakeUnit(50), true);
    defender.Agent->GetNode().SetPosition({6, 0});
    ThrowingWeaponEventPool& pool = GivePool(attacker.Agent->GetNode());
    attacker.Agent->_throwingWeaponEventPool = &pool;
    // The handle can be asked whether the pool still exists. The plain reference `pool` dangles
    // once the thrower is destroyed, so it is used only in the branch where the thrower was kept.
    platform::Handle<ThrowingWeaponEventPool> poolAlive(&pool);
    int heard = 0;
    attacker.Agent->RegisterCallbackHitEvent([&](const std::string&, int) { ++heard; });
    // With counter damage on the defender, a hit that landed would also cost the attacker HP. His
    // untouched 50 is thus a second sign that nothing arrived.
    defender.Agent->IncreaseCounterDamage(5);

    attacker.Agent->Attack(defender.Agent, DamageData("x", 10, 0.f, 2.f));
    // After 10 frames the throw is surely in the air, as no flight is shorter than 30. The 60
    // frames that follow bring the total to 70, past the longest flight.
    runtime.Step(10);
    if (leaves == Leaves::Target) platform::Destroy(&defender.Agent->GetNode());
    if (leaves == Leaves::Thrower) platform::Destroy(&attacker.Agent->GetNode());
    if (leaves == Leaves::ThrowerHidden) attacker.Agent->GetNode().SetActive(false);
    runtime.Step(60);

    EXPECT_EQ(heard, 0);
    if (leaves != Leaves::Thrower) {
      EXPECT_EQ(attacker.TheUnit->RemainHp(), 50) << "no counter damage came back";
      ASSERT_TRUE(poolAlive);
      EXPECT_EQ(pool.InFlightCount(), 0) << "the object came back to its pool";
      EXPECT_FALSE(Objects(pool).at(0)->IsFlying());
    } else {
      EXPECT_FALSE(poolAlive) << "the throws went with their thrower";
    }
    if (leaves != Leaves::Target) {
      EXPECT_EQ(defender.TheUnit->RemainHp(), 50);
    }
  }
}

}  // namespace
