// Inspector-bound lists: bindings run in the order the builder made them, with the invocation's
// argument or their own constants, and a binding whose target is gone is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateChannels/InspectorEvent.h"
#include "StateChannels/TypedInspectorEvents.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

using namespace Tesk::Tools;

namespace {

// Shared by the lamps and the free lambdas, so entries from different targets fall into one order.
// SetUp empties it, as it outlives each test.
std::vector<std::string> journal;

class Lamp : public platform::Component {
 public:
  std::string Name;
  void Show(const int& value) { journal.push_back(Name + ".Show(" + std::to_string(value) + ")"); }
  void Ping() { journal.push_back(Name + ".Ping"); }
  void Tag(std::string text, int times) { journal.push_back(Name + ".Tag(" + text + "," + std::to_string(times) + ")"); }
};

// A target that is no scene object, like a data asset.
struct Counter {
  int Total = 0;
  void Add(int amount) { Total += amount; }
};

class InspectorEventTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }

  Lamp& MakeLamp(const char* name) {
    // The node owns the lamp, so the returned reference is valid only until that node is
    // destroyed.
    Lamp& lamp = platform::Node::Create(name)->AddComponent<Lamp>();
    lamp.Name = name;
    return lamp;
  }

  // A member, so it exists before SetUp and the test body create any nodes, and it ends after the
  // body's local lists.
  platform::Runtime runtime;
};

TEST_F(InspectorEventTest, BindingsRunInOrderWithTheArgumentOrTheirConstants) {
  Lamp& a = MakeLamp("a");
  Lamp& b = MakeLamp("b");
  Counter counter;
  InspectorEventInt list;
  list.Bind(&a, &Lamp::Show);                    // the argument
  list.Bind(&b, &Lamp::Ping);                    // takes none: the argument is dropped
  list.Bind(&a, &Lamp::Tag, "gold", 2);          // constants instead of the argument
  list.Bind([](int value) { journal.push_back("free(" + std::to_string(value) + ")"); });
  list.Bind(&b, [](Lamp& lamp, int value) { journal.push_back(lamp.Name + ".lambda(" + std::to_string(value) + ")"); });
  list.Bind(&counter, &Counter::Add);
  list.Bind([] { journal.push_back("free()"); });

  list.Invoke(7);
  list.Invoke(8);
  // Six entries per invocation for seven bindings, because Counter::Add writes no entry. Its part
  // is checked by the total: 7 + 8 = 15.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.Show(7)", "b.Ping", "a.Tag(gold,2)", "free(7)", "b.lambda(7)", "free()",
                                               "a.Show(8)", "b.Ping", "a.Tag(gold,2)", "free(8)", "b.lambda(8)", "free()"}));
  EXPECT_EQ(counter.Total, 15);
  EXPECT_EQ(list.Count(), 7u);
}

TEST_F(InspectorEventTest, SetActiveWithAConstantSwitchesTheNode) {
  platform::Node* panel = platform::Node::Create("Panel");
  // Starts inactive, so the check after show can pass only if the binding really switched the node
  // on.
  panel->SetActive(false);
  InspectorEvent<> show, hide;
  show.Bind(panel, &platform::Node::SetActive, true);
  hide.Bind(panel, &platform::Node::SetActive, false);
  show.Invoke();
  EXPECT_TRUE(panel->ActiveSelf());
  hide.Invoke();
  EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(InspectorEventTest, DestroyedAndMissingTargetsAreSkipped) {
  Lamp& gone = MakeLamp("gone");
  Lamp& kept = MakeLamp("kept");
  Lamp* missing = nullptr;
  InspectorEvent<> list;
  list.Bind(&gone, &Lamp::Ping);
  // Binding a null target is accepted and still takes a place in the list; the invocation passes
  // over it.
  list.Bind(missing, &Lamp::Ping);
  list.Bind(&kept, &Lamp::Ping);
  // Here the node itself is the target, not a component on it, so both kinds of destroyed target
  // are covered.
  list.Bind(&gone.GetNode(), &platform::Node::SetActive, true);
  platform::Destroy(&gone.GetNode());
  runtime.Step();  // the destroy pass frees the node and its component

  list.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"kept.Ping"}));
}

TEST_F(InspectorEventTest, BindingsAddedDuringAnInvocationWaitAndClearStopsIt) {
  InspectorEvent<> list;
  list.Bind([&] {
    journal.push_back("first");
    // Changes the list while it is being invoked. The new binding does not run in this pass.
    // Another Invoke would run this lambda again and add one more, so the test invokes once.
    list.Bind([] { journal.push_back("added"); });
  });
  list.Bind([] { journal.push_back("second"); });
  list.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));

  journal.clear();
  InspectorEvent<> clearing;
  clearing.Bind([&] {
    journal.push_back("clears");
    // Clears the list that is running this very lambda, so nothing after this call may rely on the
    // binding or its captures.
    clearing.Clear();
  });
  clearing.Bind([] { journal.push_back("after"); });
  clearing.Invoke();
  // The second call finds an empty list and adds no entry, so the journal still holds the single
  // one from the first.
  clearing.Invoke();
  EXPECT_EQ(journal, (std::vector<std::string>{"clears"}));
  EXPECT_TRUE(clearing.IsEmpty());
}

TEST_F(InspectorEventTest, AThrowingBindingEndsTheInvocation) {
  InspectorEvent<> list;
  list.Bind([] { journal.push_back("one"); });
  list.Bind([] { throw std::runtime_error("broken binding"); });
  list.Bind([] { journal.push_back("three"); });
  // The exception leaves through Invoke to the caller. The binding before it has run and the one
  // after it does not.
  EXPECT_THROW(list.Invoke(), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"one"}));
}

}  // namespace
