// The views of a unit: the animator front's triggers and run flag, the bar lengths and shield
// badge, the feedbacks and floating numbers by event kind, and the agent that keeps them in step
// with its unit's observables until either side goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Battle/Unit/UnitEffectView.h"
#include "Core/Battle/Unit/UnitStatusUIView.h"
#include "Core/Battle/Unit/UnitView.h"
#include "Core/UI/FloatingText/FloatingText.h"
#include "Core/Units/UnitsTestSupport.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"

namespace {

using namespace unitstest;
using platform::Node;
using Vorlen::Core::FloatingText;
using Vorlen::Core::FloatingTextBase;
using Vorlen::Core::FloatingTextPool;
using Vorlen::Core::UnitEffectView;
using Vorlen::Core::UnitStatusUIView;
using Vorlen::Core::UnitView;

using UnitsViewTest = UnitsTest;

TEST_F(UnitsViewTest, TheAnimatorFrontFiresOneTriggerPerStatusAndRunOnlyAsAFlag) {
  // One controller serves all cases, while each case gets a new animator, so triggers left set by
  // one case cannot leak into the next.
  auto controller = std::make_shared<platform::AnimatorController>("Unit");
  for (const char* trigger : {"Attack", "Critical", "Win", "Dead"}) controller->AddTrigger(trigger);
  controller->AddBool("Run");
  // The only state has no transitions, and no frame is stepped in this test, so a trigger that was
  // set stays set until it is read.
  controller->AddState("Idle", nullptr);

  struct Case {
    std::vector<UnitViewStatus> Shown;
    const char* Trigger;  // the one trigger left set, or null for none
    bool Running;
  };
  // Cases that begin with Run check that the next status also clears the run flag: Run then Attack
  // must leave the Attack trigger set and the flag false.
  const Case cases[] = {
      {{UnitViewStatus::Run}, nullptr, true},
      {{UnitViewStatus::Run, UnitViewStatus::Attack}, "Attack", false},
      {{UnitViewStatus::Run, UnitViewStatus::Idle}, nullptr, false},
      {{UnitViewStatus::Critical}, "Critical", false},
      {{UnitViewStatus::Win}, "Win", false},
      {{UnitViewStatus::Run, UnitViewStatus::Dead}, "Dead", false},
      {{UnitViewStatus::None}, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Trigger != nullptr ? c.Trigger : "none");
    UnitView* view = nullptr;
    platform::Animator* animator = nullptr;
    platform::Instantiate(nullptr, "Unit", [&](Node& node) {
      animator = &node.AddComponent<platform::Animator>();
      animator->SetController(controller);
      view = &node.AddComponent<UnitView>();
      // The four triggers share one wrapper type and are filled in a loop through pointers to the
      // view's members. The run flag is wired separately below because it drives a bool parameter.
      for (auto [wrapper, key] : {std::pair{&view->_attack, "Attack"}, {&view->_criticalAttack, "Critical"}, {&view->_win, "Win"},
                                  {&view->_dead, "Dead"}}) {
        wrapper->animator = animator;
        wrapper->key = key;
      }
      view->_run.animator = animator;
      view->_run.key = "Run";
    });
    // The statuses of a case go to the same view one after another, so the checks see what the
    // whole sequence left behind.
    for (UnitViewStatus status : c.Shown) view->UpdateView(status);
    // All four triggers are checked, not just the expected one, so a status that sets a second
    // trigger fails too. The null test comes first because a std::string must not be built from a
    // null pointer.
    for (const char* trigger : {"Attack", "Critical", "Win", "Dead"})
      EXPECT_EQ(animator->IsTriggerSet(platform::Animator::StringToHash(trigger)), c.Trigger != nullptr && std::string(c.Trigger) == trigger)
          << trigger;
    EXPECT_EQ(animator->GetBool("Run"), c.Running);
  }
}

TEST_F(UnitsViewTest, BarsAreDrawnToTheirFillAndTheShieldBadgeOnlyAboveZero) {
  struct Bar {
    int Value, Max;
    float Hp, Mana;
  };
  // Both bars get the same value and maximum but have different limits. For -5 of 20 the HP bar
  // stops at 0 while mana draws -0.25; for 25 of 20 HP draws 1.25 while mana stops at 1. A maximum
  // of 0 gives 0 for both instead of a division by zero.
  const Bar bars[] = {
      {10, 20, 0.5f, 0.5f},
      {0, 20, 0.f, 0.f},
      {-5, 20, 0.f, -0.25f},
      {25, 20, 1.25f, 1.f},  // an HP bar is not capped; mana above its scale draws full
      {8, 5, 1.6f, 1.f},
      {3, 0, 0.f, 0.f},      // nothing to measure against draws empty
  };
  Node* root = Node::Create("Status");
  auto& status = root->AddComponent<UnitStatusUIView>();
  Node* hp = root->CreateChild("Hp");
  Node* mana = root->CreateChild("Mana");
  status._hpGauge = hp;
  status._manaGauge = mana;
  for (const Bar& b : bars) {
    SCOPED_TRACE(std::to_string(b.Value) + "/" + std::to_string(b.Max));
    status.RefreshHpGauge(b.Value, b.Max);
    status.RefreshManaGauge(b.Value, b.Max);
    EXPECT_FLOAT_EQ(hp->LocalScale().x, b.Hp);
    EXPECT_FLOAT_EQ(mana->LocalScale().x, b.Mana);
    // Only the length may change; the height keeps its scale of 1.
    EXPECT_FLOAT_EQ(hp->LocalScale().y, 1.f);
  }

  Node* badge = root->CreateChild("Shield");
  auto& label = badge->AddComponent<platform::Text>();
  status._shieldView = badge;
  status._shieldText = &label;
  // The number is written even while the badge is hidden, so 0 and -3 still reach the label. The
  // last pair checks that the badge comes back after it was hidden.
  for (auto [shield, shown] : {std::pair{12, true}, {0, false}, {-3, false}, {1, true}}) {
    status.RefreshShieldView(shield);
    EXPECT_EQ(badge->ActiveSelf(), shown) << shield;
    EXPECT_EQ(label.GetText(), std::to_string(shield));
  }

  // Whole gauges and the mana bar's splitter.
  Node* gauges = root->CreateChild("Gauges");
  // The splitter turns one bool into two events, and recording both in one list keeps the order of
  // the calls.
  auto& splitter = root->AddComponent<Tesk::Tools::BooleanEventSplitter>();
  std::vector<bool> manaShown;
  splitter.OnTrueEventTriggered.Bind([&] { manaShown.push_back(true); });
  splitter.OnFalseEventTriggered.Bind([&] { manaShown.push_back(false); });
  status._gaugeView = gauges;
  status._manaGaugeActive = &splitter;
  status.ActiveGaugeView(false);
  status.ActiveManaGaugeView(false);
  status.ActiveManaGaugeView(true);
  EXPECT_FALSE(gauges->ActiveSelf());
  // Exactly two entries also show that switching the whole gauges off did not go through the mana
  // splitter.
  EXPECT_EQ(manaShown, (std::vector<bool>{false, true}));
}

TEST_F(UnitsViewTest, EachEventKindPlaysItsOwnFeedbackAndNumbersOnlyWhereItHasThem) {
  Node* root = Node::Create("Effects");
  auto& effects = root->AddComponent<UnitEffectView>();
  std::vector<std::string> played;
  // Makes a player on its own child node that records its name when played. Each being a separate
  // node, one effect object can be destroyed later without touching the others.
  auto feedback = [&](const char* name) {
    auto& player = root->CreateChild(name)->AddComponent<platform::FeedbackPlayer>();
    player.OnPlay.Add([&played, name] { played.push_back(name); });
    return platform::Handle<platform::FeedbackPlayer>(&player);
  };
  auto numbers = [&](const char* name) {
    auto& pool = root->CreateChild(name)->AddComponent<FloatingTextPool>();
    pool._createObject.push_back([](Node& parent) {
      Node* node = Node::Create("Number", &parent);
      auto& label = node->AddComponent<platform::Text>();
      auto& text = node->AddComponent<FloatingText>();
      text._textLabel = &label;
      return &text;
    });
    return &pool;
  };
  // What each pool showed, in order.
  auto shownBy = [](FloatingTextPool* pool) {
    // Inactive labels are read too, so a number that has finished and been hidden still counts.
    // There is one text per object under the pool, holding the last value it was given.
    std::vector<std::string> texts;
    std::vector<platform::Text*> labels;
    pool->GetNode().GetComponentsInChildren(labels, platform::IncludeInactive::Yes);
    for (platform::Text* label : labels) texts.push_back(label->GetText());
    return texts;
  };
  FloatingTextPool* damageNumbers = numbers("DamageNumbers");
  FloatingTextPool* criticalNumbers = numbers("CriticalNumbers");
  // The entries cover each combination: Damage has feedback and numbers, Pet only feedback,
  // Critical only numbers, and RestoreHp neither.
  effects._unitEffects.Add(UnitBattleEventType::Damage, feedback("damage"));
  effects._unitEffects.Add(UnitBattleEventType::Pet, feedback("pet"));
  effects._floatingTextPools.Add(UnitBattleEventType::Damage, damageNumbers);
  effects._floatingTextPools.Add(UnitBattleEventType::Critical, criticalNumbers);
  effects._shieldOff = feedback("shieldOff");

  effects.DisplayEffect(UnitBattleEventType::Damage, "6");
  effects.DisplayEffect(UnitBattleEventType::Critical, "14");  // numbers, no feedback
  EXPECT_EQ(shownBy(criticalNumbers), std::vector<std::string>{"14"});
  effects.DisplayEffect(UnitBattleEventType::RestoreHp, "3");  // neither: nothing
  // A pet's hit: the Pet feedback with the critical numbers, after the series' interval.
  effects.DisplayEffect(UnitBattleEventType::Pet, UnitBattleEventType::Critical, "9");
  effects.ShieldOffEffect();
  // Ten frames, about 0.17 s, give the delayed critical number time to appear.
  runtime.Step(10);
  EXPECT_EQ(played, (std::vector<std::string>{"damage", "pet", "shieldOff"}));
  EXPECT_EQ(shownBy(damageNumbers), std::vector<std::string>{"6"});
  // A single label reading 9 is expected, not a second one beside the earlier 14.
  EXPECT_EQ(shownBy(criticalNumbers), std::vector<std::string>{"9"});

  // An entry whose object was destroyed counts as absent.
  platform::Destroy(&damageNumbers->GetNode());
  runtime.Step();
  // The damage numbers are gone but the damage feedback is not, so it must still play. The last
  // name recorded before this call was shieldOff, so damage at the end proves a new play.
  effects.DisplayEffect(UnitBattleEventType::Damage, "1");
  EXPECT_EQ(played.back(), "damage");
}

TEST_F(UnitsViewTest, AnAgentKeepsItsViewsInStepWithItsUnitUntilEitherGoes) {
  // Builds a status view without a shield label or mana splitter, so the agent's updates must also
  // work when those are unset.
  auto makeStatus = [](Node& parent) {
    auto& status = parent.AddComponent<UnitStatusUIView>();
    status._gaugeView = parent.CreateChild("Gauges");
    status._hpGauge = status._gaugeView->CreateChild("Hp");
    status._manaGauge = status._gaugeView->CreateChild("Mana");
    status._shieldView = status._gaugeView->CreateChild("Shield");
    return &status;
  };
  // 40 HP, a shield of 6 and 4 mana. The hit of 16 below leaves 30 of 40 HP, a bar of 0.75, and
  // spending 3 mana leaves 1 of 4, a bar of 0.25.
  std::shared_ptr<Unit> hero = MakeUnit(40, 6, 4);
  UnitStatusUIView* status = nullptr;
  Node* node = platform::Instantiate(nullptr, "Hero", [&](Node& n) {
    status = makeStatus(n);
    auto& agent = n.AddComponent<UnitAgent>();
    agent._isBattleEnd = &battleEnd;
    agent._unitStatusUIView = status;
  });
  auto* agent = node->GetComponent<UnitAgent>();
  agent->Initialize(hero, &battle);
  runtime.Step();
  EXPECT_TRUE(status->_gaugeView->ActiveSelf());
  EXPECT_FLOAT_EQ(status->_hpGauge->LocalScale().x, 1.f);
  EXPECT_TRUE(status->_shieldView->ActiveSelf());

  agent->OnDamaged(16, false, UnitType::Enemy);  // 6 off the shield, 10 off HP
  EXPECT_FALSE(status->_shieldView->ActiveSelf());
  EXPECT_FLOAT_EQ(status->_hpGauge->LocalScale().x, 0.75f);
  EXPECT_TRUE(agent->UseMana(3));
  EXPECT_FLOAT_EQ(status->_manaGauge->LocalScale().x, 0.25f);

  // The views go first: the agent fights on and shows nothing.
  platform::Destroy(status);
  runtime.Step();
  // The shield is already used up, so the whole hit comes off HP: 30 - 4 = 26.
  agent->OnDamaged(4, false, UnitType::Enemy);
  EXPECT_EQ(hero->RemainHp(), 26);

  // Then the agent goes while its unit lives on (the player's unit outlasts every battle): the
  // unit keeps no listener of it.
  platform::Destroy(node);
  runtime.Step();
  EXPECT_EQ(hero->RemainHpObservable().SubscriberCount(), 0);
  EXPECT_EQ(hero->RemainManaObservable().SubscriberCount(), 0);
  // Changing both values once more would call any listener left behind, and that listener would
  // reach into the destroyed agent. There is nothing to assert; the calls only have to run
  // through.
  hero->IncreaseRemainHp(-100);
  hero->IncreaseRemainMana(5);
}

}  // namespace
