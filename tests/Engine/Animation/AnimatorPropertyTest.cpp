// The animator-parameter wrappers on the platform's animator: writes go through the parameter
// hash and the animator reads them back; every write is announced with what the animator holds;
// without an animator reads give the defaults. The destroy behaviour asks the proxy on the
// animator's node, and copes when there is none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Animation/AnimatorDestroyBehaviour.h"
#include "Engine/Animation/AnimatorPropertyBool.h"
#include "Engine/Animation/AnimatorPropertyFloat.h"
#include "Engine/Animation/AnimatorPropertyInt.h"
#include "Engine/Animation/AnimatorPropertyTrigger.h"
#include "Engine/Animation/AnimatorProxy.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/util/Log.h"

using namespace Corvane::Core;
using platform::AnimatorControllerParameterType;
using platform::Node;

namespace {

// Tests the parameter wrappers against a real animator and controller. A wrapper addresses its
// parameter by a hash that OnValidate takes from the key, so animator, key and OnValidate come
// first and reads or writes after. A write goes to the animator, and listeners then hear the value
// read back from it. The derived fixture adds a behaviour to the Dead state and enters that state
// through a trigger wrapper, which needs the runtime to be stepped before the transition is taken.
class AnimatorPropertyTest : public ::testing::Test {
 protected:
  // The order of the Add calls matters, since the choice list test expects names in this order.
  // Combo and Speed get defaults other than zero, so a value read from the controller can be told
  // from the zero a wrapper gives without an animator.
  AnimatorPropertyTest() {
    controller->AddBool("Run");
    controller->AddInt("Combo", 2);
    controller->AddFloat("Speed", 1.5f);
    controller->AddTrigger("Attack");
    controller->AddBool("Win");
    controller->AddTrigger("Dead");
    controller->AddState("Idle");
    controller->AddState("Dead");
    // The transition leaves from any state, which would include Dead itself; switching that off
    // keeps a repeated trigger from entering Dead again.
    controller->AddAnyStateTransition("Dead").If("Dead").CanTransitionToSelf = false;
    animator = &unit->AddComponent<platform::Animator>();
    animator->SetController(controller);
  }
  template <class Wrapper>
  Wrapper Make(const std::string& key) {
    Wrapper wrapper;
    wrapper.animator = animator;
    wrapper.key = key;
    // Stores the hash of the key just set. Without this call the wrapper would not address the
    // parameter named by its key.
    wrapper.OnValidate();
    return wrapper;
  }

  // Members are initialised in the order of declaration, so the runtime exists before the
  // initialiser of the next member creates a node.
  platform::Runtime runtime;
  Node* unit = Node::Create("Unit");
  std::shared_ptr<platform::AnimatorController> controller = std::make_shared<platform::AnimatorController>("Unit");
  platform::Animator* animator = nullptr;
};

TEST_F(AnimatorPropertyTest, ValuedWrappersWriteTheAnimatorAndAnnounceWhatItHolds) {
  auto run = Make<AnimatorPropertyBool>("Run");
  auto combo = Make<AnimatorPropertyInt>("Combo");
  auto speed = Make<AnimatorPropertyFloat>("Speed");
  std::vector<bool> runHeard;
  std::vector<int> comboHeard;
  std::vector<float> speedHeard;
  run.onValueChanged.Bind([&](bool v) { runHeard.push_back(v); });
  combo.onValueChanged.Bind([&](int v) { comboHeard.push_back(v); });
  speed.onValueChanged.Bind([&](float v) { speedHeard.push_back(v); });

  // The controller's defaults, read through the hash.
  EXPECT_FALSE(run.Value());
  EXPECT_EQ(combo.Value(), 2);
  EXPECT_FLOAT_EQ(speed.Value(), 1.5f);

  run.SetValue(true);
  combo.SetValue(5);
  speed.SetValue(0.25f);
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_EQ(animator->GetInteger("Combo"), 5);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.25f);
  // One entry per list: binding a listener and reading a value announce nothing, and one write
  // announces once.
  EXPECT_EQ(runHeard, (std::vector<bool>{true}));
  EXPECT_EQ(comboHeard, (std::vector<int>{5}));
  EXPECT_EQ(speedHeard, (std::vector<float>{0.25f}));

  // A write the animator refuses (a parameter of another kind) is announced as what it holds.
  auto wrongKind = Make<AnimatorPropertyInt>("Run");
  wrongKind.onValueChanged.Bind([&](int v) { comboHeard.push_back(v); });
  platform::LogCapture log;
  wrongKind.SetValue(9);
  // The last entry was 5, so a 0 can come only from this write. It is the value read back, not the
  // 9 that was asked for.
  EXPECT_EQ(comboHeard.back(), 0);
}

TEST_F(AnimatorPropertyTest, WithoutAnAnimatorReadsGiveTheDefaultsAndWritesDoNothing) {
  AnimatorPropertyBool run;
  AnimatorPropertyInt combo;
  AnimatorPropertyFloat speed;
  AnimatorPropertyTrigger attack;
  run.key = combo.key = speed.key = attack.key = "X";
  std::vector<bool> heard;
  run.onValueChanged.Bind([&](bool v) { heard.push_back(v); });
  run.SetValue(true);
  combo.SetValue(3);
  speed.SetValue(2);
  attack.OnValueChanged();
  // The write reaches no animator but is still announced, with the default read back instead of
  // the true passed in.
  EXPECT_EQ(heard, (std::vector<bool>{false}));
  EXPECT_EQ(combo.Value(), 0);
  EXPECT_FLOAT_EQ(speed.Value(), 0.f);
  // An empty optional means there is no animator to ask, which differs from an animator without
  // parameters of this kind.
  EXPECT_FALSE(run.GetListenerNames().has_value());

  // An animator destroyed later counts as none.
  auto linked = Make<AnimatorPropertyInt>("Combo");
  linked.SetValue(4);
  platform::Destroy(unit);
  // Completes the destruction, after which the wrapper must notice by itself that its animator is
  // gone; nobody clears the field.
  runtime.Step();
  EXPECT_EQ(linked.Value(), 0);
  // Nothing is checked afterwards: it is enough that the write returns.
  linked.SetValue(6);
}

TEST_F(AnimatorPropertyTest, ATriggerWithResetIsResetThenSetOnEveryAnnouncement) {
  auto attack = Make<AnimatorPropertyTrigger>("Attack");
  attack.resetTrigger = true;
  int announced = 0;
  std::vector<bool> setWhenAnnounced;
  attack.onValueChanged.Bind([&] {
    ++announced;
    // Looks at the trigger from inside the announcement, which proves the order: the reset and the
    // set are both done before listeners are called. Announcing between the two would record
    // false.
    setWhenAnnounced.push_back(animator->IsTriggerSet(attack.hashKey));
  });
  attack.OnValueChanged();
  attack.OnValueChanged();
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(setWhenAnnounced, (std::vector<bool>{true, true}));
  attack.ResetTrigger();
  EXPECT_FALSE(animator->IsTriggerSet(attack.hashKey));
  attack.SetTrigger();
  // Hashing the name afresh finds the same trigger, so the wrapper's stored hash agrees with the
  // animator's own.
  EXPECT_TRUE(animator->IsTriggerSet(platform::Animator::StringToHash("Attack")));
}

TEST_F(AnimatorPropertyTest, AKeyChangedWithoutValidateStillAddressesTheOldHash) {
  auto flag = Make<AnimatorPropertyBool>("Run");
  flag.key = "Win";
  // The stored hash still belongs to Run, so Run changes although the key already reads Win. Code
  // that changes a key must call OnValidate before the next write.
  flag.SetValue(true);
  EXPECT_TRUE(animator->GetBool("Run"));
  EXPECT_FALSE(animator->GetBool("Win"));
  flag.OnValidate();
  flag.SetValue(true);
  EXPECT_TRUE(animator->GetBool("Win"));
}

TEST_F(AnimatorPropertyTest, EnablingAnnouncesAgainOnlyWhenAskedTo) {
  auto run = Make<AnimatorPropertyBool>("Run");
  int heard = 0;
  // A listener may leave out the value; here only the number of announcements counts.
  run.onValueChanged.Bind([&] { ++heard; });
  run.OnEnable();
  EXPECT_EQ(heard, 0);
  run.enableAction = EnableAction::EnableBehaviour;
  run.OnEnable();
  EXPECT_EQ(heard, 1);
}

TEST_F(AnimatorPropertyTest, TheChoiceListHoldsTheAnimatorsParametersOfTheWrappersKindInOrder) {
  struct Case {
    AnimatorControllerParameterType Type;
    std::vector<std::string> Names;
  };
  for (const Case& c : {Case{AnimatorControllerParameterType::Bool, {"Run", "Win"}},
                        Case{AnimatorControllerParameterType::Int, {"Combo"}},
                        Case{AnimatorControllerParameterType::Float, {"Speed"}},
                        Case{AnimatorControllerParameterType::Trigger, {"Attack", "Dead"}}}) {
    AnimatorPropertyTrigger wrapper;  // the kind filtered is the field's, whatever the class
    wrapper.animator = animator;
    wrapper.parameterType = c.Type;
    // Comparing the optional with a plain list is true only if it holds a value, so this also
    // checks that a list was returned at all.
    EXPECT_EQ(wrapper.GetListenerNames(), c.Names);
  }
  // Each class starts with its own kind.
  EXPECT_EQ(AnimatorPropertyBool().parameterType, AnimatorControllerParameterType::Bool);
  EXPECT_EQ(AnimatorPropertyTrigger().parameterType, AnimatorControllerParameterType::Trigger);
  EXPECT_EQ(AnimatorPropertyTrigger().enableAction, EnableAction::DoNothing);
}

class AnimatorDestroyTest : public AnimatorPropertyTest {
 protected:
  // Extends the base fixture's controller with what the destroy tests need: a behaviour on Dead
  // and a timed way back to Idle. The controller is handed to the animator again because it
  // changed after the base constructor had set it.
  void AddDestroyBehaviour(bool atExit) {
    controller->FindState("Dead")->AddBehaviour<AnimatorDestroyBehaviour>().atExit = atExit;
    controller->AddTransition("Dead", "Idle").ExitAt(1);
    animator->SetController(controller);
  }
  // Only sets the trigger. The state is entered when the runtime next steps, so callers must step
  // before they check anything.
  void KillUnit() {
    auto dead = Make<AnimatorPropertyTrigger>("Dead");
    dead.OnValueChanged();
  }
};

TEST_F(AnimatorDestroyTest, EnteringTheStateAsksTheProxyToDestroy) {
  AddDestroyBehaviour(false);
  auto& proxy = unit->AddComponent<AnimatorProxy>();
  proxy.onRequestDestroy.Bind(unit, [](Node& node) { platform::Destroy(&node); });
  // The handle turns false once the node is gone, which a raw pointer could not show.
  platform::Handle<Node> alive(unit);
  runtime.Step();
  KillUnit();
  // This one frame takes the transition, passes the request through the proxy and completes the
  // destruction.
  runtime.Step();
  EXPECT_FALSE(alive);
}

TEST_F(AnimatorDestroyTest, WithAtExitTheRequestWaitsUntilTheStateIsLeft) {
  AddDestroyBehaviour(true);
  int requests = 0;
  unit->AddComponent<AnimatorProxy>().onRequestDestroy.Bind([&] { ++requests; });
  runtime.Step();
  KillUnit();
  runtime.Step();
  // Makes sure Dead was really entered; otherwise zero requests could just mean that the trigger
  // did nothing.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().Name, "Dead");
  EXPECT_EQ(requests, 0);
  runtime.StepSeconds(1.1f);  // the state's second is over: back to Idle
  EXPECT_EQ(requests, 1);
}

TEST_F(AnimatorDestroyTest, WithoutAProxyNothingIsDestroyedAndAWarningSaysSo) {
  AddDestroyBehaviour(false);
  // Opened before the state is entered, so that the warning falls within the capture.
  platform::LogCapture log;
  runtime.Step();
  KillUnit();
  runtime.Step();
  EXPECT_TRUE(unit->IsAlive());
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'Unit' has no animator destroy proxy"));
}

}  // namespace
