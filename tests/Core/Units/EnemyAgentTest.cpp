// The monster's agent: berserk once in the emergency, the mana gauge only for a monster with
// mana, the look of its visual type, a tap on its own collider showing its backpack while taps
// are allowed, and its sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Battle/Unit/EnemyAgent.h"
#include "Core/Battle/Unit/EnemyUnit.h"
#include "Core/Battle/Unit/IEnemyBackpackView.h"
#include "Core/Battle/Unit/UnitStatusUIView.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Units/UnitsTestSupport.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene2d/BoxCollider2D.h"
#include "platform/scene2d/Camera.h"
#include "platform/ui/InputQueue.h"

namespace {

using namespace unitstest;
using platform::Node;
using platform::Vec2;
using Vorlen::Core::EnemyAgent;
using Vorlen::Core::EnemyUnit;
using Vorlen::Core::IEnemyBackpackView;
using Vorlen::Core::MonsterDataAsset;
using Vorlen::GameAssets::MonsterVisualAsset;
using Vorlen::GameAssets::MonsterVisualData;

// Records which monsters it was asked to show.
class BackpackOverlay : public platform::Component, public IEnemyBackpackView {
 public:
  std::vector<const Node*> Shown;
  // Keeps the node and not the data, since two goblins share one data asset and only the node
  // tells them apart.
  void ShowDisplay(const MonsterDataAsset*, Node* monsterNode) override { Shown.push_back(monsterNode); }
  void HideDisplay() override {}
  bool IsDisplay() const override { return false; }
};

// Spawns monsters wired by hand to flags, visuals and sounds that belong to the fixture. The flags
// are shared by the monsters SpawnMonster makes, so one SetValue reaches them all, and the tests
// read the outcome from the agents, the overlay and the rage counter.
class EnemyAgentTest : public UnitsTest {
 protected:
  EnemyAgentTest() {
    goblin.VisualType = MonsterVisualType::GoblinBow;
    goblin.Hp = 40;
    goblin.Mana = 3;
    // The table knows only the GoblinBow look. The animator name must equal the key under which
    // SpawnMonster registers the controller, or the look would find none.
    MonsterVisualData look;
    look.Skeleton = "Goblin";
    look.Animator = "GoblinBow";
    look.SkeletalAnimationData = platform::SkeletonData::CreateDefault("Goblin");
    visuals.MonsterVisualTable.Add(MonsterVisualType::GoblinBow, look);
    goblinController = std::make_shared<platform::AnimatorController>("GoblinBow");
    overlayNode = Node::Create("Overlay");
    overlay = &overlayNode->AddComponent<BackpackOverlay>();
    // Agents get at the overlay through this variable, as a handle to a plain component, and not
    // by a direct pointer.
    backpackView.SetValue(platform::Handle<platform::Component>(overlay));
  }
  ~EnemyAgentTest() override {
    platform::Destroy(overlayNode);
    // The agents hold pointers to members of this fixture. Destroying them here, before the
    // members themselves go, keeps those pointers valid for as long as an agent exists.
    DestroySpawned();
  }

  // A monster of `data` whose backpack holds a bow (damage 3 to 5, cooldown 2 s).
  Spawned<EnemyAgent> SpawnMonster(const MonsterDataAsset& data, Vec2 at = {}) {
    auto unit = std::make_shared<EnemyUnit>(data);
    // The goblin data names no backpack, so the unit gets one with a bow in the first slot. That
    // bow is what gives the agent an item event to speed up in the berserk test.
    if (unit->Backpack == nullptr) {
      unit->Backpack = OpenBackpack();
      Place(*unit->Backpack, bow, 0);
    }
    // The callback fills in the fields that a scene template would otherwise supply.
    return SpawnAs<EnemyAgent>(unit, true, [&](EnemyAgent& agent) {
      agent.GetNode().SetPosition(at);
      agent._collider = &agent.GetNode().AddComponent<platform::BoxCollider2D>();
      agent._isInteractable = &interactable;
      agent._isBattleStart = &battleStart;
      agent._isBattleEmergency = &emergency;
      agent._enemyBackpackVariable = &backpackView;
      agent._monsterVisualAsset = &visuals;
      agent._animatorControllers["GoblinBow"] = goblinController;
      agent._animator = &agent.GetNode().AddComponent<platform::Animator>();
      agent._skeletonAnimator = &agent.GetNode().AddComponent<platform::SkeletonAnimation>();
      agent._sfxDamageSound = &damageSound;
      agent._sfxDeathSound.Add(MonsterVisualType::GoblinBow, "monster_die");
      agent._audioController = &MakeAudio(agent.GetNode());
      auto& rage = agent.GetNode().CreateChild("Rage")->AddComponent<platform::FeedbackPlayer>();
      // Counts plays of the effect over all monsters, so a test can tell one outbreak from two.
      rage.OnPlay.Add([this] { ++rages; });
      agent._berserkModeEffect = &rage;
    });
  }

  // A press and release at a world point, through the main camera.
  void Tap(Vec2 world) {
    // Needs a main camera, so a test has to create one before it taps. The frame between press and
    // release lets each be handled on its own, as with a real finger.
    const Vec2 screen = platform::Camera::Main()->WorldToScreenPoint(world);
    platform::InputQueue::PushPointerDown(screen);
    runtime.Step();
    platform::InputQueue::PushPointerUp(screen);
    runtime.Step();
  }

  MonsterDataAsset goblin;
  MonsterVisualAsset visuals;
  std::shared_ptr<platform::AnimatorController> goblinController;
  // Built from items, which comes from the base class and so exists before this member. The
  // arguments are the cooldown of 2 s and the damage of 3 to 5.
  VorlenItemDataAsset& bow = items.Make("bow", 2.f, 3, 5);
  Tesk::Tools::RuntimeVariableBool interactable, battleStart, emergency;
  Tesk::Tools::RuntimeVariableComponent backpackView;
  Tesk::Tools::GameEvent damageSound;
  Node* overlayNode = nullptr;
  BackpackOverlay* overlay = nullptr;
  int rages = 0;
};

// Berserk needs all three conditions together: the battle started, the unit alive and the flag
// written as true. Three of the cases each take away exactly one of them.
TEST_F(EnemyAgentTest, AMonsterTurnsBerserkOnceWhenTheEmergencyFindsItAliveInAStartedBattle) {
  struct Case {
    const char* Name;
    bool Started, Alive, Emergency;
    bool Berserk;
  };
  const Case cases[] = {
      {"alive in the emergency", true, true, true, true},
      {"battle not started", false, true, true, false},
      {"fallen", true, false, true, false},
      {"flag set false", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    rages = 0;
    battleStart.SetValue(c.Started);
    // Reset before the spawn, so that a new monster doesn't begin with the emergency left over
    // from the previous case.
    emergency.SetValue(false);
    Spawned<EnemyAgent> monster = SpawnMonster(goblin);
    BattleItemEvent& runner = *monster.TheAgent->ItemEvents.at(0);
    // Two values berserk must leave alone; they are set away from zero so that a reset would be
    // noticed.
    runner.SetBonusDamage(1);
    runner.SetCriticalRatio(0.25f);
    // 100 damage against 40 hit points makes sure that the monster has fallen before the emergency
    // comes.
    if (!c.Alive) monster.TheAgent->OnDamaged(100, false, UnitType::Player);

    emergency.SetValue(c.Emergency);
    emergency.SetValue(c.Emergency);  // the flag is written again: nothing more
    EXPECT_EQ(monster.TheAgent->IsBerserkMode(), c.Berserk);
    // Speed goes from 1 to 3 and damage doubles from 3-5 to 6-10. Were the second write to count
    // again, the damage would read 12-20.
    EXPECT_EQ(runner.AccelerationRatio, c.Berserk ? 3.f : 1.f);
    EXPECT_EQ(runner.LowDamage, c.Berserk ? 6 : 3);
    EXPECT_EQ(runner.HighDamage, c.Berserk ? 10 : 5);
    EXPECT_EQ(runner.BonusDamage, 1);
    EXPECT_EQ(runner.CriticalRatio, 0.25f);
    EXPECT_EQ(rages, c.Berserk ? 1 : 0);
    // Otherwise this monster would also hear the next case's emergency and could add to its rage
    // count.
    DestroySpawned();
  }
}

TEST_F(EnemyAgentTest, AReleasedOrDestroyedMonsterNoLongerHearsTheEmergency) {
  // With the battle started and both monsters alive, nothing but a missing listener can keep them
  // calm.
  battleStart.SetValue(true);
  Spawned<EnemyAgent> released = SpawnMonster(goblin);
  Spawned<EnemyAgent> destroyed = SpawnMonster(goblin);
  // A released agent still exists and can be asked for its state below. The destroyed one can't,
  // so the rage count and the listener count speak for it.
  released.TheAgent->Release();
  platform::Destroy(&destroyed.TheAgent->GetNode());
  runtime.Step();
  emergency.SetValue(true);
  EXPECT_FALSE(released.TheAgent->IsBerserkMode());
  EXPECT_EQ(rages, 0);
  EXPECT_EQ(emergency.ListenerCount(), 0u);
}

TEST_F(EnemyAgentTest, AMonsterWearsItsLookShowsManaOnlyWithManaAndStartsUntappable) {
  for (int mana : {3, 0}) {
    SCOPED_TRACE(mana);
    // Set before the unit is made from this data.
    goblin.Mana = mana;
    std::vector<bool> manaShown;
    auto unit = std::make_shared<EnemyUnit>(goblin);
    // Spawned directly and not through SpawnMonster, as this test needs a status view whose mana
    // switch it can listen to.
    Spawned<EnemyAgent> monster = SpawnAs<EnemyAgent>(unit, true, [&](EnemyAgent& agent) {
      auto& status = agent.GetNode().AddComponent<Vorlen::Core::UnitStatusUIView>();
      auto& splitter = agent.GetNode().AddComponent<Tesk::Tools::BooleanEventSplitter>();
      splitter.OnTrueEventTriggered.Bind([&] { manaShown.push_back(true); });
      splitter.OnFalseEventTriggered.Bind([&] { manaShown.push_back(false); });
      status._manaGaugeActive = &splitter;
      agent._unitStatusUIView = &status;
      agent._collider = &agent.GetNode().AddComponent<platform::BoxCollider2D>();
      agent._monsterVisualAsset = &visuals;
      agent._animatorControllers["GoblinBow"] = goblinController;
      agent._animator = &agent.GetNode().AddComponent<platform::Animator>();
      agent._skeletonAnimator = &agent.GetNode().AddComponent<platform::SkeletonAnimation>();
    });
    // Exactly one entry is expected: the gauge is switched once per spawn, and for a monster
    // without mana it is actively switched off rather than left as it was.
    EXPECT_EQ(manaShown, std::vector<bool>{mana > 0});
    EXPECT_EQ(monster.TheAgent->VisualType(), MonsterVisualType::GoblinBow);
    EXPECT_EQ(monster.TheAgent->_animator->Controller(), goblinController);
    EXPECT_EQ(monster.TheAgent->_skeletonAnimator->SkeletonDataAsset->Name, "Goblin");
    // A monster takes no taps until something calls EnableCollider(true), as the tap test does.
    EXPECT_FALSE(monster.TheAgent->_collider->Enabled());
  }

  // A look the table lacks leaves the body as its template made it.
  MonsterDataAsset ogre;
  ogre.VisualType = MonsterVisualType::OgreClub;
  // Neither the look table nor the controller map has an entry for this type, so spawning must
  // cope with a failed lookup and still report the type.
  Spawned<EnemyAgent> plain = SpawnMonster(ogre);
  EXPECT_EQ(plain.TheAgent->VisualType(), MonsterVisualType::OgreClub);
  EXPECT_EQ(plain.TheAgent->_animator->Controller(), nullptr);
}

TEST_F(EnemyAgentTest, ATapShowsTheBackpackOfTheMonsterWhoseColliderItHits) {
  Node* cameraNode = Node::Create("Camera");
  // The tag is how Camera::Main() finds this camera; Tap depends on it.
  cameraNode->SetTag(platform::Camera::MainCameraTag);
  auto& camera = cameraNode->AddComponent<platform::Camera>();
  // A fixed screen size makes the world-to-screen conversion the same whatever window the test
  // runs in.
  camera.ScreenSizeOverride = {540, 960};
  Spawned<EnemyAgent> left = SpawnMonster(goblin, {-2, 0});
  Spawned<EnemyAgent> right = SpawnMonster(goblin, {2, 0});
  const Node* leftNode = &left.TheAgent->GetNode();
  runtime.Step();

  struct Case {
    const char* Name;
    bool Interactable, LeftCollider;
    Vec2 At;
    std::vector<const Node*> Shown;
  };
  // The first case is the one that succeeds; each of the others changes one thing, the flag, the
  // collider or the place, and must show nothing.
  const std::vector<Case> cases = {
      {"taps allowed, on the left monster", true, true, {-2, 0.2f}, {leftNode}},
      {"taps refused", false, true, {-2, 0.2f}, {}},
      {"its collider still off", true, false, {-2, 0.2f}, {}},
      {"between the monsters", true, true, {0, 0}, {}},
  };
  right.TheAgent->EnableCollider(false);  // the right one can't answer for the left's tap
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The overlay keeps adding to its list, so it is emptied before each tap.
    overlay->Shown.clear();
    interactable.SetValue(c.Interactable);
    left.TheAgent->EnableCollider(c.LeftCollider);
    Tap(c.At);
    EXPECT_EQ(overlay->Shown, c.Shown);
  }

  // A tap on the right one shows only the right one, whichever agent hears it first.
  right.TheAgent->EnableCollider(true);
  overlay->Shown.clear();
  Tap({2, 0});
  // Both colliders are on now and both agents are listening, so this checks that an agent answers
  // only for a hit on its own collider.
  EXPECT_EQ(overlay->Shown, std::vector<const Node*>{&right.TheAgent->GetNode()});
  platform::Destroy(cameraNode);
}

TEST_F(EnemyAgentTest, EveryHitNoticeSoundsAndTheDeathSoundOfItsLookPlaysOnce) {
  int hitSounds = 0;
  // Kept in a named variable because adding and removing the listener must refer to the same
  // callable.
  auto heard = [&] { ++hitSounds; };
  damageSound.AddListener(Tesk::Tools::Listener<>::Of(heard));
  Spawned<EnemyAgent> monster = SpawnMonster(goblin);
  runtime.Step();
  // From 40 hit points the first hit leaves 35 and the second -15, which is not clamped to 0. The
  // third changes nothing, so the count reaches 3 while the hit points stay at -15.
  monster.TheAgent->OnDamaged(5, false, UnitType::Player);
  monster.TheAgent->OnDamaged(50, false, UnitType::Player);
  monster.TheAgent->OnDamaged(5, false, UnitType::Player);  // on a fallen unit: ignored, still heard
  EXPECT_EQ(hitSounds, 3);
  EXPECT_EQ(monster.TheUnit->RemainHp(), -15);
  // A change of hit points after the fall must not play the death sound a second time.
  monster.TheAgent->IncreaseRemainHpValue(3);
  EXPECT_EQ(Played(), std::vector<std::string>{"monster_die"});
  // The listener captures a local counter, while the event belongs to the fixture and outlives
  // this function, so it has to be removed before returning.
  damageSound.RemoveListener(Tesk::Tools::Listener<>::Of(heard));
}

}  // namespace
