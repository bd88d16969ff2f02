// Listener components: registered exactly while enabled, on the asset they registered on; a
// typed listener on a variable pushes the current value once per enable; responses may disable
// listeners in the middle of a raise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StateChannels/GameEvent.h"
#include "StateChannels/GameEventListener.h"
#include "StateChannels/TypedGameEventListeners.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedReferences.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "StateChannels/TypedVariables.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

using namespace Tesk::Tools;

namespace {

class GameEventListenerTest : public ::testing::Test {
 protected:
  // A listener whose event and response are set by the builder before it wakes.
  template <class L, class E>
  L& MakeListener(E* event, std::vector<std::string>& seen, const char* name = "listener") {
    L* listener = nullptr;
    platform::Instantiate(nullptr, name, [&](platform::Node& node) {
      listener = &node.AddComponent<L>();
      listener->Event = event;
      if constexpr (std::is_base_of_v<IGameEventListener<>, L>)
        listener->Response.Bind([&seen] { seen.push_back("raised"); });
      else
        listener->Response.Bind([&seen](const auto& value) { seen.push_back(ToText(value)); });
    });
    return *listener;
  }

  static std::string ToText(int value) { return std::to_string(value); }
  static std::string ToText(const std::string& value) { return value; }
  static std::string ToText(bool value) { return value ? "true" : "false"; }

  std::vector<std::string> seen;
};

// Each test declares its assets before its runtime: assets outlive the scenes that listen to
// them, so the scene's listeners are removed while the assets still exist.

TEST_F(GameEventListenerTest, TypedListenerOnAVariablePushesTheCurrentValueOncePerEnable) {
  VariableInt coins;
  platform::Runtime runtime;
  coins.SetValue(3);
  GameEventListenerInt& listener = MakeListener<GameEventListenerInt>(&coins, seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"3"}));  // at once, before any raise
  coins.SetValue(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "7"}));

  listener.SetEnabled(false);
  coins.SetValue(8);
  EXPECT_EQ(coins.TypedListenerCount(), 0u);
  listener.SetEnabled(true);
  coins.SetValue(9);
  // Re-enabling pushed 8 once; 9 arrived once.
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "7", "8", "9"}));
  EXPECT_EQ(coins.TypedListenerCount(), 1u);
  EXPECT_EQ(coins.ListenerCount(), 0u);

  // Deactivating the node disables it too, and activating pushes again.
  listener.GetNode().SetActive(false);
  coins.SetValue(10);
  listener.GetNode().SetActive(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "7", "8", "9", "10"}));
}

TEST_F(GameEventListenerTest, TypedListenerOnAPlainEventHearsOnlyTypedRaises) {
  GameEventInt event;
  platform::Runtime runtime;
  GameEventListenerInt& listener = MakeListener<GameEventListenerInt>(&event, seen);
  EXPECT_TRUE(seen.empty());
  event.RaiseEvent(4);
  event.RaiseEvent();
  EXPECT_EQ(seen, (std::vector<std::string>{"4"}));

  listener.SetEnabled(false);
  event.RaiseEvent(5);
  listener.SetEnabled(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"4"}));  // a plain event pushes nothing
  event.RaiseEvent(6);
  EXPECT_EQ(seen, (std::vector<std::string>{"4", "6"}));
}

TEST_F(GameEventListenerTest, UntypedListenerHearsEveryRaiseOfAnyKindOfAsset) {
  RuntimeVariableInt variable;
  GameEventInt typed;
  GameEvent plain;
  platform::Runtime runtime;
  std::vector<std::string> onVariable, onTyped, onPlain;
  GameEventListener& a = MakeListener<GameEventListener>(&variable, onVariable);
  MakeListener<GameEventListener>(&typed, onTyped);
  MakeListener<GameEventListener>(&plain, onPlain);
  EXPECT_TRUE(onVariable.empty());  // enabling hands on nothing

  variable.SetValue(1);
  variable.SetValue(1);  // a set always raises
  variable.RaiseEvent();
  typed.RaiseEvent(2);
  typed.RaiseEvent();
  plain.RaiseEvent();
  EXPECT_EQ(onVariable.size(), 3u);
  EXPECT_EQ(onTyped.size(), 2u);
  EXPECT_EQ(onPlain.size(), 1u);

  a.SetEnabled(false);
  variable.SetValue(2);
  EXPECT_EQ(onVariable.size(), 3u);
  EXPECT_EQ(variable.ListenerCount(), 0u);
}

TEST_F(GameEventListenerTest, RemovesItselfFromTheAssetItRegisteredOnAfterTheFieldChanged) {
  VariableInt first, second;
  platform::Runtime runtime;
  GameEventListenerInt& typed = MakeListener<GameEventListenerInt>(&first, seen);
  std::vector<std::string> untypedSeen;
  GameEventListener& untyped = MakeListener<GameEventListener>(&first, untypedSeen);
  ASSERT_EQ(first.TypedListenerCount(), 1u);
  ASSERT_EQ(first.ListenerCount(), 1u);

  typed.Event = &second;
  untyped.Event = &second;
  typed.SetEnabled(false);
  untyped.SetEnabled(false);
  EXPECT_EQ(first.TypedListenerCount(), 0u);
  EXPECT_EQ(first.ListenerCount(), 0u);
  EXPECT_EQ(second.TypedListenerCount(), 0u);

  // Enabled again, they register on the asset the field now holds.
  typed.SetEnabled(true);
  untyped.SetEnabled(true);
  EXPECT_EQ(typed.RegisteredEvent(), &second);
  EXPECT_EQ(second.TypedListenerCount(), 1u);
  EXPECT_EQ(second.ListenerCount(), 1u);
  EXPECT_EQ(first.TypedListenerCount() + first.ListenerCount(), 0u);

  // A destroyed scene leaves nothing behind on the assets, which outlive it.
  platform::Destroy(&typed.GetNode());
  platform::Destroy(&untyped.GetNode());
  runtime.Step();
  EXPECT_EQ(second.TypedListenerCount() + second.ListenerCount(), 0u);
  second.SetValue(1);  // would reach freed memory if a registration were left
}

TEST_F(GameEventListenerTest, NoEventMeansNothingRegisteredOrPushed) {
  platform::Runtime runtime;
  GameEventListenerInt& listener = MakeListener<GameEventListenerInt, GameEventBase<int32_t>>(nullptr, seen);
  listener.SetEnabled(false);
  listener.SetEnabled(true);
  EXPECT_EQ(listener.RegisteredEvent(), nullptr);
  EXPECT_TRUE(seen.empty());
}

TEST_F(GameEventListenerTest, AResponseThatDisablesItsListenerDuringThePushLeavesItUnregistered) {
  VariableBool flag;
  platform::Runtime runtime;
  flag.SetValue(true);
  GameEventListenerBool* listener = nullptr;
  platform::Instantiate(nullptr, "once", [&](platform::Node& node) {
    listener = &node.AddComponent<GameEventListenerBool>();
    listener->Event = &flag;
    listener->Response.Bind(listener, [&](GameEventListenerBool& self, bool) {
      seen.push_back("pushed");
      self.SetEnabled(false);
    });
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"pushed"}));
  EXPECT_FALSE(listener->IsActiveAndEnabled());
  EXPECT_EQ(flag.TypedListenerCount(), 0u);
  EXPECT_EQ(listener->RegisteredEvent(), nullptr);
}

TEST_F(GameEventListenerTest, ResponsesDisablingListenersMidRaise) {
  GameEventInt event;
  platform::Runtime runtime;
  std::vector<std::string> calls;
  GameEventListenerInt* listeners[3] = {};
  // The first disables itself, the second disables the third before its turn.
  for (int i = 0; i < 3; ++i) {
    platform::Instantiate(nullptr, "l" + std::to_string(i), [&](platform::Node& node) {
      listeners[i] = &node.AddComponent<GameEventListenerInt>();
      listeners[i]->Event = &event;
    });
  }
  listeners[0]->Response.Bind(listeners[0], [&](GameEventListenerInt& self, int) {
    calls.push_back("l0");
    self.SetEnabled(false);
  });
  listeners[1]->Response.Bind([&](int) {
    calls.push_back("l1");
    listeners[2]->SetEnabled(false);
  });
  listeners[2]->Response.Bind([&](int) { calls.push_back("l2"); });

  event.RaiseEvent(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"l0", "l1"}));
  event.RaiseEvent(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"l0", "l1", "l1"}));

  listeners[0]->SetEnabled(true);
  listeners[2]->SetEnabled(true);
  calls.clear();
  listeners[0]->Response.Clear();
  listeners[0]->Response.Bind([&](int) { calls.push_back("l0"); });
  event.RaiseEvent(3);
  // Enabled again, they are called once per raise, in their new registration order.
  EXPECT_EQ(calls, (std::vector<std::string>{"l1", "l0"}));
  EXPECT_EQ(event.TypedListenerCount(), 2u);  // l1 disabled l2 once more
}

TEST_F(GameEventListenerTest, DebugValueGoesStraightToTheResponse) {
  GameEventString event;
  platform::Runtime runtime;
  GameEventListenerString& listener = MakeListener<GameEventListenerString>(&event, seen);
  listener.OnEventRaisedWithDebugValue();  // the zero value: empty text
  listener.DebugValue = "test";
  listener.OnEventRaisedWithDebugValue();
  EXPECT_EQ(seen, (std::vector<std::string>{"", "test"}));
}

// A curve shared through a run-time variable reaches a listener component, its inspector list
// and a reference linked to the variable as the same curve object.
TEST_F(GameEventListenerTest, AnAnimationCurveTravelsAsOneSharedCurve) {
  RuntimeVariableAnimationCurve ease;
  platform::Runtime runtime;
  std::vector<const platform::AnimationCurve*> heard;
  GameEventListenerAnimationCurve* listener = nullptr;
  platform::Instantiate(nullptr, "listener", [&](platform::Node& node) {
    listener = &node.AddComponent<GameEventListenerAnimationCurve>();
    listener->Event = &ease;
    listener->Response.Bind([&heard](const std::shared_ptr<const platform::AnimationCurve>& curve) {
      heard.push_back(curve.get());
    });
  });
  ReferenceAnimationCurve reference;
  reference.SetUseConstant(false);
  reference.SetVariable(&ease);

  const auto swell = std::make_shared<const platform::AnimationCurve>(platform::AnimationCurve::EaseInOut(0, 1, 0.2f, 1.2f));
  ease.SetValue(swell);
  EXPECT_EQ(heard, (std::vector<const platform::AnimationCurve*>{nullptr, swell.get()}));
  EXPECT_EQ(reference.Value(), swell);
  EXPECT_FLOAT_EQ(reference.Value()->Evaluate(0.2f), 1.2f);
  EXPECT_EQ(GameEventListenerAnimationCurve::MenuLabel(), "AnimationCurve Event Listener");
}

TEST(GameEventListenerMenu, LabelsOfTheListenerComponents) {
  EXPECT_EQ(GameEventListener::MenuLabel(), "Game Event Listener");
  EXPECT_EQ(GameEventListener::MenuPath(), "Tesk/Event Listeners/Game Event Listener");
  EXPECT_EQ(GameEventListenerBool::MenuLabel(), "bool Event Listener");
  EXPECT_EQ(GameEventListenerString::MenuLabel(), "String Event Listener");
  EXPECT_EQ(GameEventListenerSceneNode::MenuLabel(), "SceneNode Event Listener");
  EXPECT_EQ(GameEventListenerUShort::MenuLabel(), "ushort Event Listener");
  EXPECT_EQ(GameEventListenerColor32::MenuPath(), "Tesk/Event Listeners/Color32 Event Listener");
}

}  // namespace
