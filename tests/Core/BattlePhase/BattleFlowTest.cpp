// The battle of one floor from the mode change to the request for the result popup, on the real
// frame loop at a fixed 1/60 s: the order of its steps, the preview on the overlay while game
// time stands still, the ready moment with its pets, the intro and outro, and the emergency.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Battle/Unit/PetAgent.h"
#include "Core/Battle/Unit/PetUnit.h"
#include "Core/BattlePhase/BattlePhaseSupport.h"
#include "StateChannels/Listener.h"
#include "platform/anim/AnimationHash.h"
#include "platform/ui/Text.h"

namespace {

using namespace battlephasetest;
using Tesk::Tools::Listener;

constexpr double Frame = 1.0 / FramesPerSecond;

// A probe item: one probe per moment it names ("ready", "play", "end"), cooldown as given.
nlohmann::json Probes(float cooldown, const std::vector<std::pair<std::string, std::string>>& tagsAndMoments) {
  nlohmann::json abilities = nlohmann::json::array();
  for (const auto& [tag, moment] : tagsAndMoments)
    abilities.push_back({{"type", "TestProbeAbility"}, {"tag", tag}, {"behaviourType", moment}});
  return {{"cooldown", cooldown}, {"abilities", abilities}};
}

TEST_F(BattlePhaseTest, OneBattleRunsItsStepsInOrderFromTheTryToTheResult) {
  w.Item("PlayerTick", Probes(2, {{"p-ready", "BattleReady"}, {"p-play", "BattlePlay"}, {"p-end", "BattleEnd"}}));
  w.Weapon("Sword", 40, 1);
  w.Item("RatTick", Probes(2, {{"m-ready", "BattleReady"}}));
  w.Monster("Rat", 60, "Attack", {"RatTick"});
  w.Monster("Bat", 60, "Defence", {"RatTick"});
  w.Floors({{"Rat", "Bat"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/PlayerTick"), 0);
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Sword"), 1);

  int tries = 0;
  bool agentAtTry = true;
  std::function<void()> onTry = [&] {
    ++tries;
    agentAtTry = w.Battle().PlayerAgent() != nullptr;
  };
  w.run->Parts().AnalyticsBattleTry->AddListener(Listener<>::Of(onTry));
  // The item touch component and the tooltip, as the scene gives them.
  platform::Node* touch = platform::Node::Create("ItemTouch");
  touch->SetActive(false);
  w.Battle()._interactableItemAgent = touch;
  std::vector<bool> tooltips;
  std::function<void(const platform::Handle<Vorlen::VorlenItemAgent>&)> onTooltip =
      [&](const platform::Handle<Vorlen::VorlenItemAgent>& item) { tooltips.push_back(static_cast<bool>(item)); };
  w.run->Parts().ShowItemTooltip->AddListener(Listener<platform::Handle<Vorlen::VorlenItemAgent>>::Of(onTooltip));

  BattleRecorder rec(w);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  EXPECT_TRUE(touch->ActiveSelf()) << "items can be touched during the battle";
  EXPECT_TRUE(tooltips.empty());
  ASSERT_TRUE(w.StepUntilResult()) << rec.Dump();
  EXPECT_FALSE(touch->ActiveSelf());
  EXPECT_EQ(tooltips, std::vector<bool>{false}) << "the tooltip is hidden at the end";
  w.run->Parts().ShowItemTooltip->RemoveListener(Listener<platform::Handle<Vorlen::VorlenItemAgent>>::Of(onTooltip));
  w.run->Parts().AnalyticsBattleTry->RemoveListener(Listener<>::Of(onTry));

  EXPECT_EQ(tries, 1);
  EXPECT_FALSE(agentAtTry) << "the try comes before the set-up";
  EXPECT_EQ(rec.Names("state:"), (std::vector<std::string>{"state:Initialising", "state:Intro", "state:Preview", "state:Ready",
                                                           "state:Playing", "state:Ended"}));
  // The intro begins once the run manager's fade has uncovered the screen.
  EXPECT_GT(rec.At("state:Intro").GameTime - rec.At("state:Initialising").GameTime, 1.4);

  // Each monster's backpack is shown for 1.5 s of real time while game time stands still, the
  // first 1 s of game time after the intro, the next once the first has closed.
  const auto& shown = w.overlay->Shown;
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].Monster, w.db.Load<MonsterDataAsset>("Monsters/Bat")) << "the side's order: Defence before Attack";
  EXPECT_EQ(shown[1].Monster, w.db.Load<MonsterDataAsset>("Monsters/Rat"));
  EXPECT_NEAR(shown[0].ShownAtGameTime - rec.At("state:Preview").GameTime, 1.0, 2 * Frame);
  for (const auto& showing : shown) {
    EXPECT_NEAR(showing.HiddenAtRealTime - showing.ShownAtRealTime, 1.5, 2 * Frame);
    EXPECT_DOUBLE_EQ(showing.HiddenAtGameTime, showing.ShownAtGameTime) << "game time stood still";
    EXPECT_NE(showing.Target, nullptr);
  }
  EXPECT_LE(shown[1].ShownAtRealTime - shown[0].HiddenAtRealTime, 2 * Frame);

  // The ready moment 1 s of game time after the last backpack closed: the player's side first.
  EXPECT_NEAR(rec.At("probe:p-ready@PlayerTick").GameTime - shown[1].HiddenAtGameTime, 1.0, 2 * Frame);
  const std::vector<std::string> probes = rec.Names("probe:");
  ASSERT_GE(probes.size(), 5u) << rec.Dump();
  EXPECT_EQ(std::vector<std::string>(probes.begin(), probes.begin() + 4),
            (std::vector<std::string>{"probe:p-ready@PlayerTick", "probe:m-ready@RatTick", "probe:m-ready@RatTick", "probe:p-play@PlayerTick"}));
  // The end-time abilities once the battle is won, as the result is asked for.
  EXPECT_EQ(probes.back(), "probe:p-end@PlayerTick");
  EXPECT_EQ(rec.At("probe:p-end@PlayerTick").Frame, rec.At("state:Ended").Frame);
  // A 2 s cooldown fires 2 s into play, at 60 frames a second.
  EXPECT_NEAR(rec.At("probe:p-play@PlayerTick").GameTime - rec.At("state:Playing").GameTime, 2.0, 2 * Frame);
  EXPECT_TRUE(w.IsWin());
  EXPECT_EQ(w.ResultRequests(), 1);
}

TEST_F(BattlePhaseTest, TheIntroRunsTheUnitsInAndStandsThemThenTheOutroRunsThemOff) {
  w.Monster("Rat", 500);
  w.Floors({{"Rat"}});
  w.Start();
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Intro));
  w.runtime->Step();
  UnitAgent* player = w.Battle().PlayerAgent();
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(w.Monsters().size(), 1u);
  EnemyAgent* rat = w.Monsters()[0];
  EXPECT_TRUE(BattleWorld::AnimatorBool(*player, "Run"));
  EXPECT_TRUE(BattleWorld::AnimatorBool(*rat, "Run"));
  EXPECT_FALSE(w.run->Parts().IsIntroFinished->Value());

  ASSERT_TRUE(w.StepUntilState(State::Preview));
  EXPECT_FALSE(BattleWorld::AnimatorBool(*player, "Run")) << "standing once arrived";
  EXPECT_FALSE(BattleWorld::AnimatorBool(*rat, "Run"));
  EXPECT_TRUE(w.run->Parts().IsIntroFinished->Value());

  w.run->Parts().BattleOutro->RaiseEvent();
  w.runtime->Step();
  EXPECT_TRUE(BattleWorld::AnimatorBool(*player, "Run"));
  EXPECT_TRUE(BattleWorld::AnimatorBool(*rat, "Run"));
}

TEST_F(BattlePhaseTest, EachPetItemSummonsOnePetAtTheReadyMomentWhateverItsCells) {
  const auto* fox = w.db.Load<VorlenItemDataAsset>("Items/FoxCub");
  ASSERT_EQ(fox->Category, VorlenItemCategory::Pet);
  struct Case {
    const char* Name;
    std::vector<std::vector<int>> Foxes;
    size_t Pets;
  };
  for (const Case& c : {Case{"one fox over two cells", {{0, 1}}, 1}, Case{"two foxes", {{0, 1}, {8, 9}}, 2}}) {
    SCOPED_TRACE(c.Name);
    BattleWorld world;
    world.Monster("Ogre", 5000);
    world.Floors({{"Ogre"}});
    world.Start();
    for (const auto& cells : c.Foxes) world.Equip(fox, cells);
    world.EnterBattle();
    ASSERT_TRUE(world.StepUntilState(State::Ready));
    EXPECT_EQ(BattleWorld::Agents(world.PlayerSide()).size(), 1u) << "no pet before the ready moment";
    ASSERT_TRUE(world.StepUntilState(State::Playing));

    std::vector<PetAgent*> pets;
    for (UnitAgent* agent : BattleWorld::Agents(world.PlayerSide()))
      if (auto* pet = dynamic_cast<PetAgent*>(agent)) pets.push_back(pet);
    ASSERT_EQ(pets.size(), c.Pets);
    for (PetAgent* pet : pets) {
      ASSERT_NE(pet->Pet(), nullptr);
      EXPECT_EQ(pet->Pet()->Hp, 320) << "the fox's stats from the pet table";
      // The pet fires the runner of its own item, which the player's agent holds as well.
      ASSERT_EQ(pet->ItemEvents.size(), 1u);
      EXPECT_NE(world.Battle().PlayerAgent()->GetBattleItemEvent(pet->ItemEvents[0]->Item().EntityId), nullptr);
    }
    if (c.Pets == 2) {
      EXPECT_NE(pets[0]->ItemEvents[0], pets[1]->ItemEvents[0]);
    }
  }
}

TEST_F(BattlePhaseTest, TheEmergencyComesOnceAtFifteenSecondsLeft) {
  w.Weapon("Claw", 1, 1);
  w.Monster("Troll", 100000, "Attack", {"Claw"});
  w.Floors({{"Troll"}});
  w.Start();
  std::vector<float> pitches;
  std::function<void(const float&)> onPitch = [&](const float& pitch) { pitches.push_back(pitch); };
  w.run->Parts().ChangeMusicPitch->AddListener(Listener<float>::Of(onPitch));
  int timerEvents = 0;
  w.Timer().EmegencyTimeEvent.Bind([&] { ++timerEvents; });

  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  ASSERT_EQ(w.Monsters().size(), 1u);
  EnemyAgent& troll = *w.Monsters()[0];
  ASSERT_TRUE(w.runtime->StepUntil([&] { return w.Timer().RemainTime() <= 15.5f; }, 40 * FramesPerSecond));
  EXPECT_FALSE(w.run->Screen().Warning->ActiveSelf());
  EXPECT_FALSE(troll.IsBerserkMode());
  EXPECT_TRUE(pitches.empty());

  ASSERT_TRUE(w.runtime->StepUntil([&] { return w.Timer().RemainTime() <= 15.f; }, FramesPerSecond));
  w.runtime->Step();
  EXPECT_TRUE(w.run->Screen().Warning->ActiveSelf());
  EXPECT_TRUE(w.run->Parts().IsEmergencyTime->Value());
  EXPECT_TRUE(troll.IsBerserkMode());
  EXPECT_FLOAT_EQ(troll.ItemEvents[0]->AccelerationRatio, 3.f);
  EXPECT_EQ(troll.ItemEvents[0]->LowDamage, 2);

  ASSERT_TRUE(w.StepUntilResult());
  w.run->Parts().ChangeMusicPitch->RemoveListener(Listener<float>::Of(onPitch));
  EXPECT_EQ(pitches, std::vector<float>{1.1f});
  EXPECT_EQ(timerEvents, 1);
  EXPECT_FLOAT_EQ(troll.ItemEvents[0]->AccelerationRatio, 3.f) << "berserk once";
}

TEST_F(BattlePhaseTest, TheTimerShowsThirtySecondsFromTheSetUpAndRunsFromThePlayPhase) {
  w.Monster("Rat", 500);
  w.Floors({{"Rat"}});
  w.Start();
  w.EnterBattle();
  EXPECT_EQ(w.Timer()._timerText->GetText(), "00:30");
  ASSERT_TRUE(w.StepUntilState(State::Ready));
  EXPECT_EQ(w.Timer()._timerText->GetText(), "00:30");
  EXPECT_FALSE(w.Timer().IsTimerEnd());
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  w.StepSeconds(1.5f);
  EXPECT_EQ(w.Timer()._timerText->GetText(), "00:28");
}

}  // namespace
