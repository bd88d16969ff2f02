// The pet's agent: the pet mastery raises its HP, healing, shield and damage; it fires only the
// runner of the item that summoned it; it hits at once, as a pet's hit, without a thrown item;
// it wears its pet data's look; its sounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Battle/Unit/PetAgent.h"
#include "Core/Battle/Unit/PetUnit.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/Units/UnitsTestSupport.h"
#include "platform/anim/AnimatorController.h"

namespace {

using namespace unitstest;
using Vorlen::Core::PetAgent;
using Vorlen::Core::PetUnit;
using Vorlen::GameAssets::PetData;
using Vorlen::GameAssets::PetTableAsset;

// A pet is spawned on the runner of an item in a player's backpack, so the tests get a player
// first and then the pet. What the pet did is read from its unit, the recorded views, `summons`,
// the probe log and the sounds played.
class PetAgentTest : public UnitsTest {
 protected:
  PetAgentTest() {
    whistle = &items.Make("whistle", 2.f, 3, 5, 10, VorlenItemCategory::Pet);
    ItemDefinitions::AddProbe(*whistle, "fetch", Ready);
    puppy.Hp = 100;
    puppy.Shield = 3;
    puppy.Animator = "Puppy";
    puppy.SkeletalAnimationData = platform::SkeletonData::CreateDefault("Puppy");
    Tesk::Tools::SerializeDictionary<const VorlenItemDataAsset*, PetData> table;
    // The table is keyed by the item, not by the pet, so the agent finds its look through the item
    // behind its runner.
    table.Add(whistle, puppy);
    pets.SetPetTable(std::move(table));
    puppyController = std::make_shared<platform::AnimatorController>("Puppy");
  }
  // Runs while `pets`, `puppyController` and the other members used by the agents still exist; the
  // base destructor would come too late.
  ~PetAgentTest() override { DestroySpawned(); }

  // The player with the pet item in its backpack, and the pet it summons.
  struct Summoned {
    Fighter Player;
    Spawned<PetAgent> Pet;
  };
  Summoned Summon(const VorlenDataAsset* data) {
    auto pack = OpenBackpack();
    Place(*pack, *whistle, 0);
    Fighter player = Spawn(MakeUnit(200, 0, 0, pack));
    // The pet takes the runner that the player's agent already holds for the backpack's first
    // item, so the player has to be spawned first, and both agents end up with the same runner.
    auto unit = std::make_shared<PetUnit>(puppy, player.Agent->ItemEvents.at(0));
    Spawned<PetAgent> pet = SpawnAs<PetAgent>(unit, false, [&](PetAgent& agent) {
      agent._vorlenDataAsset = data;
      agent._petTableAsset = &pets;
      Node* body = agent.GetNode().CreateChild("Body");
      agent._animator = &body->AddComponent<platform::Animator>();
      agent._skeletonAnimator = &body->AddComponent<platform::SkeletonAnimation>();
      agent._animatorControllers["Puppy"] = puppyController;
      // Three different clips, so the list from Played() tells which moments sounded and in what
      // order.
      agent._sfxEvent.Appear = &MakeAudio(agent.GetNode(), "win");
      agent._sfxEvent.Attack = &MakeAudio(agent.GetNode(), "hit");
      agent._sfxEvent.Death = &MakeAudio(agent.GetNode(), "monster_die");
      auto& summon = agent.GetNode().CreateChild("Summon")->AddComponent<platform::FeedbackPlayer>();
      summon.OnPlay.Add([this] { ++summons; });
      agent._summonEvent = &summon;
    });
    return {player, pet};
  }

  using Node = platform::Node;
  VorlenItemDataAsset* whistle = nullptr;
  PetData puppy;
  PetTableAsset pets;
  std::shared_ptr<platform::AnimatorController> puppyController;
  int summons = 0;
};

TEST_F(PetAgentTest, APetArrivesRaisedByThePetMasteryWithItsLookAndItsItemsRunnerOnly) {
  VorlenDataAsset& bought = Masteries({{MasteryType::IncreasePetAbility, 25}, {MasteryType::IncreaseMaxHp, 50}});
  Summoned s = Summon(&bought);
  PetAgent& pet = *s.Pet.TheAgent;
  // 100 + 25% = 125. The max HP mastery of 50 bought alongside must not count for a pet; it would
  // show as a higher HP.
  EXPECT_EQ(s.Pet.TheUnit->Hp, 125);
  EXPECT_EQ(s.Pet.TheUnit->RemainHp(), 125);
  // Raised by 25% and rounded up, the 3 would read 4.
  EXPECT_EQ(pet.Shield(), 3) << "the starting shield is not raised";
  EXPECT_EQ(summons, 1);
  EXPECT_EQ(Played(), std::vector<std::string>{"win"});

  EXPECT_EQ(pet._animator->Controller(), puppyController);
  ASSERT_NE(pet._skeletonAnimator->SkeletonDataAsset, nullptr);
  EXPECT_EQ(pet._skeletonAnimator->SkeletonDataAsset->Name, "Puppy");

  // The player's agent holds the pet item's runner but leaves it to the pet.
  ASSERT_EQ(pet.ItemEvents.size(), 1u);
  EXPECT_EQ(pet.ItemEvents[0], s.Player.Agent->ItemEvents[0]);
  // The player goes first: had it fired the runner too, the probe would be logged twice.
  s.Player.Agent->ProcessItemEvent(Ready);
  pet.ProcessItemEvent(Ready);
  EXPECT_EQ(ProbeLog(), std::vector<std::string>{"fetch@whistle"});

  // A pet whose item has no pet data keeps the look its template gave it.
  auto& rattle = items.Make("rattle", 2.f, 3, 5, 10, VorlenItemCategory::Pet);
  auto pack = OpenBackpack();
  Place(*pack, rattle, 0);
  Fighter other = Spawn(MakeUnit(50, 0, 0, pack));
  Spawned<PetAgent> stray = SpawnAs<PetAgent>(std::make_shared<PetUnit>(puppy, other.Agent->ItemEvents[0]), false, [&](PetAgent& agent) {
    agent._petTableAsset = &pets;
    agent._animator = &agent.GetNode().AddComponent<platform::Animator>();
  });
  EXPECT_EQ(stray.TheAgent->_animator->Controller(), nullptr);
  // This agent got no game data asset, so no mastery applies and the HP stays at 100.
  EXPECT_EQ(stray.TheUnit->Hp, 100);
}

TEST_F(PetAgentTest, APetHitsAtOnceAsAPetsHitRaisedByItsMastery) {
  VorlenDataAsset& bought = Masteries({{MasteryType::IncreasePetAbility, 25}});
  Summoned s = Summon(&bought);
  PetAgent& pet = *s.Pet.TheAgent;
  Fighter foe = Spawn(MakeUnit(100), true);
  foe.Agent->IncreaseCounterDamage(4);
  std::vector<std::string> heard;
  pet.RegisterCallbackHitEvent([&](const std::string& id, int damage) { heard.push_back(id + ":" + std::to_string(damage)); });

  // 7 + ⌈1.75⌉ = 9, at once: no launcher is asked.
  pet.Attack(foe.Agent, DamageData("fang", 7, 0.f, 2.f));
  EXPECT_EQ(foe.TheUnit->RemainHp(), 91);
  EXPECT_EQ(foe.Views->Effects, std::vector<std::string>{"6/0:9"});
  EXPECT_EQ(s.Pet.Views->Statuses, std::vector<UnitViewStatus>{UnitViewStatus::Attack});
  // The counter of 4 goes through the pet's own shield of 3, shown as a pet's hit.
  EXPECT_EQ(pet.Shield(), 0);
  // The shield takes 3 of the 4, and the last 1 comes off 125.
  EXPECT_EQ(s.Pet.TheUnit->RemainHp(), 124);
  EXPECT_EQ(s.Pet.Views->Effects.back(), "6/0:4");
  EXPECT_EQ(heard, std::vector<std::string>{"fang:9"});
  EXPECT_EQ(Played(), (std::vector<std::string>{"win", "hit"}));

  // A critical roll: 10 x 2 = 20, then + 5.
  pet.Attack(foe.Agent, DamageData("fang", 10, 1.1f, 2.f));
  // 91 - 25 = 66. The mastery comes after the critical factor: raising 10 first would give 13, and
  // doubled 26.
  EXPECT_EQ(foe.TheUnit->RemainHp(), 66);
  EXPECT_EQ(foe.Views->Effects.back(), "6/1:25");

  battleEnd.SetValue(true);
  pet.Attack(foe.Agent, DamageData("fang", 7, 0.f, 2.f));
  pet.Attack(nullptr, DamageData("fang", 7, 0.f, 2.f));
  // Neither call above adds a notice or a sound: two hits were heard, and the arrival and two hits
  // were played.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(Played().size(), 3u);
}

TEST_F(PetAgentTest, PetHealingAndShieldAreRaisedForEitherSignAndItsDeathSoundsOnce) {
  VorlenDataAsset& bought = Masteries({{MasteryType::IncreasePetAbility, 25}});
  Summoned s = Summon(&bought);
  PetAgent& pet = *s.Pet.TheAgent;
  // Goes straight to the unit, past the agent's raise, so exactly 60 come off.
  s.Pet.TheUnit->IncreaseRemainHp(-60);  // 65 of 125
  EXPECT_EQ(pet.RestoreHp(8), 10);
  EXPECT_EQ(pet.RestoreHp(-8), -10);
  // 65 + 10 - 10: a loss is raised by the same quarter as a heal, so the two cancel out.
  EXPECT_EQ(s.Pet.TheUnit->RemainHp(), 65);
  EXPECT_EQ(pet.IncreaseShield(4), 5);
  // The unraised 3 from the pet data plus the raised 5.
  EXPECT_EQ(pet.Shield(), 8);

  runtime.Step();
  pet.OnDamaged(200, false, UnitType::Enemy);
  // Writes HP again after the fall; a second death sound would lengthen the list below.
  pet.RestoreHp(-1);
  EXPECT_EQ(Played(), (std::vector<std::string>{"win", "monster_die"}));
}

}  // namespace
