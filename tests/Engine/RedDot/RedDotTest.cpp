// Red dots follow their sources: every report of an activator makes every enabled handler ask
// its subclass again, and the dot shows that answer.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Meta/RedDot/RedDotActivator.h"
#include "Engine/Meta/RedDot/RedDotHandler.h"
#include "StateChannels/GameEvent.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

using namespace Tesk::Engine::Meta;
using platform::Node;

namespace {

// Shows the dot while any of its activators is activated, as the lobby's mastery button does.
class AnyActivatedHandler : public RedDotHandler {
 public:
  std::vector<RedDotActivator*> Sources;
  int Asked = 0;
  bool IsActivate() override {
    ++Asked;
    for (RedDotActivator* source : Sources)
      if (source->IsActivated()) return true;
    return false;
  }
};

class AlwaysOnHandler : public RedDotHandler {
 public:
  bool IsActivate() override { return true; }
};

class RedDotTest : public ::testing::Test {
 protected:
  RedDotActivator& MakeActivator(const char* name) {
    RedDotActivator* activator = nullptr;
    platform::Instantiate(nullptr, name, [&](Node& n) {
      activator = &n.AddComponent<RedDotActivator>();
      activator->_enableRedDotEvent = &redDotEvent;
      activator->_activateEvent.Bind([this](bool shown) { markers.push_back(shown); });
    });
    return *activator;
  }
  template <class Handler>
  Handler& MakeHandler() {
    Handler* handler = nullptr;
    platform::Instantiate(nullptr, "Button", [&](Node& n) {
      handler = &n.AddComponent<Handler>();
      handler->_enableRedDotEvent = &redDotEvent;
      handler->_activateRedDot.Bind([this](bool shown) { dot.push_back(shown); });
    });
    return *handler;
  }

  Tesk::Tools::GameEvent redDotEvent;
  platform::Runtime runtime;
  std::vector<bool> dot;      // what the handler showed, in order
  std::vector<bool> markers;  // what the activators showed on themselves
};

TEST_F(RedDotTest, TheDotFollowsEveryReportOfEveryActivator) {
  RedDotActivator& a = MakeActivator("NodeA");
  RedDotActivator& b = MakeActivator("NodeB");
  auto& handler = MakeHandler<AnyActivatedHandler>();
  handler.Sources = {&a, &b};
  runtime.Step();  // the handler starts: one evaluation
  EXPECT_EQ(dot, (std::vector<bool>{false}));

  a.OnActivate(true);
  b.OnActivate(true);
  a.OnActivate(false);
  b.OnActivate(false);
  EXPECT_EQ(dot, (std::vector<bool>{false, true, true, true, false}));
  EXPECT_EQ(handler.Asked, 5);
  EXPECT_EQ(markers, (std::vector<bool>{true, true, false, false}));
}

TEST_F(RedDotTest, AHandlerThatAnswersTrueShowsTheDotWhenItStarts) {
  MakeHandler<AlwaysOnHandler>();
  EXPECT_TRUE(dot.empty());
  runtime.Step();
  EXPECT_EQ(dot, (std::vector<bool>{true}));
}

TEST_F(RedDotTest, EnablingAnActivatorMakesHandlersLookAgain) {
  auto& handler = MakeHandler<AnyActivatedHandler>();
  runtime.Step();
  RedDotActivator& a = MakeActivator("NodeA");  // wakes and enables: a report
  EXPECT_EQ(handler.Asked, 2);
  a.GetNode().SetActive(false);
  a.GetNode().SetActive(true);
  EXPECT_EQ(handler.Asked, 3);
  EXPECT_TRUE(markers.empty());  // enabling does not touch the activator's own marker
}

TEST_F(RedDotTest, ADisabledHandlerMissesReportsAndEnablingAloneDoesNotCatchUp) {
  RedDotActivator& a = MakeActivator("NodeA");
  auto& handler = MakeHandler<AnyActivatedHandler>();
  handler.Sources = {&a};
  runtime.Step();
  handler.SetEnabled(false);
  a.OnActivate(true);
  handler.SetEnabled(true);
  EXPECT_EQ(dot, (std::vector<bool>{false}));
  a.OnActivate(true);
  EXPECT_EQ(dot, (std::vector<bool>{false, true}));
}

TEST_F(RedDotTest, DestroyedHandlersLeaveNoListenerAndAMissingEventIsSkipped) {
  auto& handler = MakeHandler<AnyActivatedHandler>();
  EXPECT_EQ(redDotEvent.ListenerCount(), 1u);
  platform::Destroy(&handler.GetNode());
  runtime.Step();
  EXPECT_EQ(redDotEvent.ListenerCount(), 0u);
  redDotEvent.RaiseEvent();

  // Neither side needs the event to be set in the scene.
  auto& lone = Node::Create("Lone")->AddComponent<RedDotActivator>();
  lone.OnActivate(true);
  EXPECT_TRUE(lone.IsActivated());
  platform::Instantiate(nullptr, "LoneButton", [](Node& n) { n.AddComponent<AlwaysOnHandler>(); });
  runtime.Step();
}

}  // namespace
