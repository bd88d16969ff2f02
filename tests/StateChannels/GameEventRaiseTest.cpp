// Raising event assets: the order of calls, changes to the lists made by listeners during a
// raise, nested raises, failing listeners, and that a raise allocates nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <stdexcept>
#include <string>
#include <vector>

#include "Support/AllocationCounter.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "StateChannels/TypedVariables.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

using namespace Tesk::Tools;

namespace {

using Journal = std::vector<std::string>;

// A listener that writes its name into a shared journal, then runs the action it was given for
// its first call (or for every call).
struct Probe {
  std::string Name;
  // Has to be set before the probe is registered, because both call methods write through it
  // without a check.
  Journal* Out = nullptr;
  // Runs once in the life of the probe, not once per raise. A second raise therefore shows the
  // list as the first one left it, with no further changes.
  std::function<void()> FirstCall;
  std::function<void()> EveryCall;
  // Counts typed and untyped calls together and is not reset between raises.
  int Calls = 0;

  // The name is written before any action runs, so the calls of a nested raise appear after the
  // call that started it. The count also goes up first: when FirstCall raises the event again, the
  // probe is entered with Calls at 2 and does not start another nested raise.
  void Call() {
    Out->push_back(Name);
    ++Calls;
    if (Calls == 1 && FirstCall) FirstCall();
    if (EveryCall) EveryCall();
  }
  // Same order of steps as Call, with the value added to the name: t0 called with 5 writes
  // "t0(5)".
  void CallWith(const int& value) {
    Out->push_back(Name + "(" + std::to_string(value) + ")");
    ++Calls;
    if (Calls == 1 && FirstCall) FirstCall();
    if (EveryCall) EveryCall();
  }
  // Each call builds a new Listener from the same object and method. Removal depends on such a
  // listener being equal to the one that was added, and the probe must stay at its address while
  // it is registered.
  Listener<> Untyped() { return Listener<>::Of<&Probe::Call>(this); }
  Listener<int> Typed() { return Listener<int>::Of<&Probe::CallWith>(this); }
};

// Five probes p0..p4; the first `registered` of them (p0, p1 and p2 by default) are registered
// in that order.
struct Channel {
  GameEvent Event;
  // The probes point at this journal and the event's listeners point at the probes, so a Channel
  // must stay where it was constructed and not be copied or moved.
  Journal Calls;
  Probe P[5];
  explicit Channel(int registered = 3) {
    // All five probes are prepared, even those not registered yet, so that an action can add p3 in
    // the middle of a raise.
    for (int i = 0; i < 5; ++i) P[i] = Probe{"p" + std::to_string(i), &Calls, {}, {}, 0};
    for (int i = 0; i < registered; ++i) Event.AddListener(P[i].Untyped());
  }
  void Add(int i) { Event.AddListener(P[i].Untyped()); }
  void Remove(int i) { Event.RemoveListener(P[i].Untyped()); }
  // Clears the journal first, so the result covers this raise alone. If a listener throws, nothing
  // is returned, but the calls made so far remain in Calls, where the failure tests read them.
  Journal Raise() {
    Calls.clear();
    Event.RaiseEvent();
    return Calls;
  }
};

// Arrange only gives actions to the probes; the changes happen during the first raise. SecondRaise
// then proves which listeners are registered afterwards and in what order.
struct MutationCase {
  const char* Name;
  std::function<void(Channel&)> Arrange;
  Journal FirstRaise;
  Journal SecondRaise;
};

// The cases pin down one rule: a raise walks the listeners registered when it began, in that
// order, and skips those not registered when their turn comes. Listeners that are new since then
// wait for a later raise.
TEST(GameEventRaise, ChangesToTheListDuringARaise) {
  const MutationCase cases[] = {
      {"nothing changes", [](Channel&) {}, {"p0", "p1", "p2"}, {"p0", "p1", "p2"}},
      {"a listener removes itself",
       [](Channel& c) { c.P[1].FirstCall = [&c] { c.Remove(1); }; },
       {"p0", "p1", "p2"}, {"p0", "p2"}},
      {"a listener removes a later one before its turn",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Remove(2); }; },
       {"p0", "p1"}, {"p0", "p1"}},
      {"a listener removes an earlier one",
       [](Channel& c) { c.P[2].FirstCall = [&c] { c.Remove(0); }; },
       {"p0", "p1", "p2"}, {"p1", "p2"}},
      {"a listener added during the raise waits for the next raise",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Add(3); }; },
       {"p0", "p1", "p2"}, {"p0", "p1", "p2", "p3"}},
      {"adding a registered listener again changes nothing",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Add(1); }; },
       {"p0", "p1", "p2"}, {"p0", "p1", "p2"}},
      {"removed and added back before its turn: still called at its turn, then last",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Remove(1); c.Add(1); }; },
       {"p0", "p1", "p2"}, {"p0", "p2", "p1"}},
      {"removed and added back after its turn: not called twice",
       [](Channel& c) { c.P[2].FirstCall = [&c] { c.Remove(1); c.Add(1); }; },
       {"p0", "p1", "p2"}, {"p0", "p2", "p1"}},
      {"remove all ends the raise",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Event.RemoveAllListener(); }; },
       {"p0"}, {}},
      {"remove all, then add one",
       [](Channel& c) { c.P[1].FirstCall = [&c] { c.Event.RemoveAllListener(); c.Add(3); }; },
       {"p0", "p1"}, {"p3"}},
      {"a nested raise completes before the outer one goes on",
       [](Channel& c) { c.P[1].FirstCall = [&c] { c.Event.RaiseEvent(); }; },
       {"p0", "p1", "p0", "p1", "p2", "p2"}, {"p0", "p1", "p2"}},
      {"a nested raise sees a listener the outer raise added, the outer raise does not",
       [](Channel& c) {
         // The nested raise begins after p3 was added and so calls p0 to p3. The outer one began
         // before and goes on with p2 only.
         c.P[0].FirstCall = [&c] { c.Add(3); };
         c.P[1].FirstCall = [&c] { c.Event.RaiseEvent(); };
       },
       {"p0", "p1", "p0", "p1", "p2", "p3", "p2"}, {"p0", "p1", "p2", "p3"}},
      {"a removal inside a nested raise holds for the outer raise",
       [](Channel& c) {
         // p1 gets its first call inside the nested raise and removes p2 there. The nested raise
         // ends after p1, the outer one then calls p1 and finds p2 gone as well.
         c.P[0].FirstCall = [&c] { c.Event.RaiseEvent(); };
         c.P[1].FirstCall = [&c] { c.Remove(2); };
       },
       {"p0", "p0", "p1", "p1"}, {"p0", "p1"}},
      {"removed and added back, then a nested raise: once in each raise",
       [](Channel& c) {
         // After the move the list is p0, p2, p1, and the nested raise follows that order. The
         // outer raise keeps its older order and continues with p1, then p2.
         c.P[0].FirstCall = [&c] {
           c.Remove(1);
           c.Add(1);
           c.Event.RaiseEvent();
         };
       },
       {"p0", "p0", "p2", "p1", "p1", "p2"}, {"p0", "p2", "p1"}},
      {"a listener removed in the outer raise and added back in a nested one",
       [](Channel& c) {
         // The nested raise starts with p0, p1, p3, and p3 adds p2 back too late for it. The outer
         // raise started with p2 in its list and finds it registered again at its turn, so it
         // calls p2, but not p3, which it never had.
         c.P[0].FirstCall = [&c] {
           c.Remove(2);
           c.P[3].FirstCall = [&c] { c.Add(2); };
           c.Add(3);
           c.Event.RaiseEvent();
         };
       },
       {"p0", "p0", "p1", "p3", "p1", "p2"}, {"p0", "p1", "p3", "p2"}},
      {"removed before a nested raise and added back during it: only the outer raise calls it",
       [](Channel& c) {
         c.P[0].FirstCall = [&c] {
           c.Remove(2);
           c.Event.RaiseEvent();
         };
         // The first call of p1 happens in the nested raise, since the outer one is still busy
         // with p0. The nested raise began without p2 and leaves it out.
         c.P[1].FirstCall = [&c] { c.Add(2); };
       },
       {"p0", "p0", "p1", "p1", "p2"}, {"p0", "p1", "p2"}},
  };
  // Every case gets a new channel, because spent first calls and a changed list would carry over
  // into the next one.
  for (const MutationCase& test : cases) {
    Channel channel;
    test.Arrange(channel);
    EXPECT_EQ(channel.Raise(), test.FirstRaise) << test.Name << " (first raise)";
    EXPECT_EQ(channel.Raise(), test.SecondRaise) << test.Name << " (second raise)";
  }
}

// An event with one listener is raised the most; its raise takes a shorter way, with the same
// outcome for every change the listener makes.
TEST(GameEventRaise, ChangesToTheListOfASingleListenerDuringARaise) {
  const MutationCase cases[] = {
      {"nothing changes", [](Channel&) {}, {"p0"}, {"p0"}},
      {"the listener removes itself", [](Channel& c) { c.P[0].FirstCall = [&c] { c.Remove(0); }; }, {"p0"}, {}},
      {"a listener added during the raise waits for the next raise",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Add(1); }; },
       {"p0"}, {"p0", "p1"}},
      {"added others, then removed itself: the others keep their order",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Add(1); c.Add(2); c.Remove(0); }; },
       {"p0"}, {"p1", "p2"}},
      {"removed and added back: called once, still registered",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Remove(0); c.Add(0); }; },
       {"p0"}, {"p0"}},
      {"remove all, then add one",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Event.RemoveAllListener(); c.Add(3); }; },
       {"p0"}, {"p3"}},
      {"a nested raise after adding a listener reaches both, the outer one only itself",
       [](Channel& c) { c.P[0].FirstCall = [&c] { c.Add(1); c.Event.RaiseEvent(); }; },
       {"p0", "p0", "p1"}, {"p0", "p1"}},
      {"removes itself inside a nested raise: neither raise calls anything more",
       [](Channel& c) {
         // The count tells the two levels apart: it is 1 in the outer call, which raises again,
         // and 2 in the nested call, which removes the probe. The second raise then has nobody to
         // call.
         c.P[0].EveryCall = [&c] {
           if (c.P[0].Calls == 1) c.Event.RaiseEvent();
           else c.Remove(0);
         };
       },
       {"p0", "p0"}, {}},
  };
  for (const MutationCase& test : cases) {
    // Only p0 is registered; the other probes are there for the actions to add.
    Channel channel(1);
    test.Arrange(channel);
    EXPECT_EQ(channel.Raise(), test.FirstRaise) << test.Name << " (first raise)";
    EXPECT_EQ(channel.Raise(), test.SecondRaise) << test.Name << " (second raise)";
  }
}

// A typed event: untyped probes u0, u1 and typed probes t0, t1.
struct TypedChannel {
  GameEventInt Event;
  Journal Calls;
  // The third probe of each kind is left unregistered for a test to add during a raise.
  Probe U[3], T[3];
  TypedChannel() {
    for (int i = 0; i < 3; ++i) {
      U[i] = Probe{"u" + std::to_string(i), &Calls, {}, {}, 0};
      T[i] = Probe{"t" + std::to_string(i), &Calls, {}, {}, 0};
    }
    // Registration alternates between the kinds: u0, t0, u1, t1. A raise that calls u0, u1, t0, t1
    // therefore cannot be following the overall order of registration.
    for (int i = 0; i < 2; ++i) {
      Event.AddListener(U[i].Untyped());
      Event.AddListener(T[i].Typed());
    }
  }
  Journal Raise(int value) {
    Calls.clear();
    Event.RaiseEvent(value);
    return Calls;
  }
  Journal RaiseUntyped() {
    Calls.clear();
    Event.RaiseEvent();
    return Calls;
  }
};

TEST(GameEventRaise, TypedRaiseCallsUntypedListenersFirstThenTypedOnes) {
  TypedChannel c;
  EXPECT_EQ(c.Raise(5), (Journal{"u0", "u1", "t0(5)", "t1(5)"}));
  // The untyped raise of a plain typed event reaches the untyped listeners only.
  EXPECT_EQ(c.RaiseUntyped(), (Journal{"u0", "u1"}));
}

TEST(GameEventRaise, EachPhaseWalksItsListAsItWasWhenThePhaseBegan) {
  TypedChannel c;
  // Added by an untyped listener: the typed phase has not begun yet, so it already takes part.
  c.U[0].FirstCall = [&c] { c.Event.AddListener(c.T[2].Typed()); };
  // Added by a typed listener: the untyped phase is over, so it waits for the next raise.
  c.T[0].FirstCall = [&c] { c.Event.AddListener(c.U[2].Untyped()); };
  // t2 is called in the same raise that added it, while u2 is missing although it was added before
  // the raise ended.
  EXPECT_EQ(c.Raise(1), (Journal{"u0", "u1", "t0(1)", "t1(1)", "t2(1)"}));
  // The first calls are spent, so nothing more is added, and u2 now takes its place after u1.
  EXPECT_EQ(c.Raise(2), (Journal{"u0", "u1", "u2", "t0(2)", "t1(2)", "t2(2)"}));
}

TEST(GameEventRaise, RemoveAllClearsBothListsOfATypedEvent) {
  TypedChannel c;
  c.Event.RemoveAllListener();
  // Raising with a value goes through both phases, so an empty journal shows that neither list
  // kept a listener.
  EXPECT_EQ(c.Raise(3), Journal{});
  EXPECT_EQ(c.Event.ListenerCount(), 0u);
  EXPECT_EQ(c.Event.TypedListenerCount(), 0u);
}

TEST(GameEventRaise, DebugRaiseUsesTheSavedValue) {
  GameEventFloat event;
  event.SetDebugValue(0.5f);
  Journal calls;
  Probe untyped{"u", &calls, {}, {}, 0};
  float received = 0;
  auto typed = [&](const float& v) {
    calls.push_back("t");
    received = v;
  };
  event.AddListener(untyped.Untyped());
  event.AddListener(Listener<float>::Of(typed));
  event.RaiseEventWithDebugValue();
  EXPECT_EQ(calls, (Journal{"u", "t"}));
  // 0.5 is exact in binary floating point, so plain equality is enough here.
  EXPECT_EQ(received, 0.5f);
}

TEST(GameEventRaise, AThrowingListenerEndsTheRaiseAndTheEventStaysUsable) {
  Channel c;
  bool fail = true;
  c.P[0].FirstCall = [&c] { c.Remove(2); };
  // The flag is captured by reference. Clearing it later cures the listener without registering it
  // again, so the second raise tests the event as the failure left it.
  c.P[1].EveryCall = [&fail] {
    if (fail) throw std::runtime_error("listener failed");
  };
  EXPECT_THROW(c.Raise(), std::runtime_error);
  // p2 is absent because p0 removed it, not because of the exception; the next raise confirms
  // that.
  EXPECT_EQ(c.Calls, (Journal{"p0", "p1"}));
  fail = false;
  // The removal made before the failure holds, and the raise works as before.
  EXPECT_EQ(c.Raise(), (Journal{"p0", "p1"}));
  // The list must still accept changes after the failure: p0, p1 becomes p0, p1, p3 and then p1,
  // p3.
  c.Add(3);
  c.Remove(0);
  EXPECT_EQ(c.Raise(), (Journal{"p1", "p3"}));
}

TEST(GameEventRaise, AFailureInANestedRaiseEndsBothRaises) {
  Channel c;
  // Never counted down, so only the very first call of p0 raises again. In the last raise of this
  // test the depth is already 3 and p0 merely writes its name.
  int depth = 0;
  c.P[0].EveryCall = [&] {
    if (++depth == 1) c.Event.RaiseEvent();
  };
  // This first call falls in the nested raise. It is counted before it throws, so p1 behaves
  // normally afterwards.
  c.P[1].FirstCall = [] { throw std::runtime_error("nested failure"); };
  EXPECT_THROW(c.Raise(), std::runtime_error);
  // The outer raise had called only p0 when the exception passed through it, so it never reaches
  // its own p1 and p2.
  EXPECT_EQ(c.Calls, (Journal{"p0", "p0", "p1"}));
  EXPECT_EQ(c.Raise(), (Journal{"p0", "p1", "p2"}));
}

// Only adds numbers, so it allocates nothing itself. A Probe builds strings and would spoil the
// measurement.
struct Counter {
  int Total = 0;
  void Hit() { ++Total; }
  void Add(const int& v) { Total += v; }
};

TEST(GameEventRaise, RaisesAllocateNothingInTheSteadyState) {
  GameEventInt event;
  // Held by pointer because the listeners store the address of each counter, which must not change
  // when the vector grows.
  std::vector<std::unique_ptr<Counter>> counters;
  for (int i = 0; i < 16; ++i) {
    counters.push_back(std::make_unique<Counter>());
    event.AddListener(Listener<>::Of<&Counter::Hit>(counters.back().get()));
    event.AddListener(Listener<int>::Of<&Counter::Add>(counters.back().get()));
  }
  // One listener that leaves and comes back during every raise, and one that raises again.
  Counter& mover = *counters[3];
  auto churn = [&] {
    event.RemoveListener(Listener<>::Of<&Counter::Hit>(&mover));
    event.AddListener(Listener<>::Of<&Counter::Hit>(&mover));
  };
  int depth = 0;
  auto nested = [&](const int& v) {
    // Only the outermost call raises again. For a raise with 1, depth goes from 0 to 1 and the
    // event is raised with 2; the inner call sees 1, does nothing more and restores it. Depth is
    // back at 0 for the next raise, so each typed raise nests exactly once.
    if (depth++ == 0) event.RaiseEvent(v + 1);
    --depth;
  };
  event.AddListener(Listener<>::Of(churn));
  event.AddListener(Listener<int>::Of(nested));
  for (int i = 0; i < 10; ++i) event.RaiseEvent(1);  // the lists reach their working size

  const size_t before = CountedAllocations();
  for (int i = 0; i < 10000; ++i) {
    // Covers both ways in: the raise with a value runs the churn and the nested raise, the one
    // without a value reaches only the untyped listeners and the churn.
    event.RaiseEvent(1);
    event.RaiseEvent();
  }
  EXPECT_EQ(CountedAllocations() - before, 0u);
  // Shows that the listeners really were called; an event that called nobody would also allocate
  // nothing.
  EXPECT_GT(counters[0]->Total, 0);
}

// A value of each kind that is not its zero value: a text too long to sit inside the string
// object, a curve, a live node.
template <class T>
T SampleValue(platform::Node& node) {
  // The branches are chosen at compile time, so the construction from a node pointer has to
  // compile only for the two handle types.
  if constexpr (std::is_same_v<T, std::string>)
    return std::string(96, 'x');
  else if constexpr (std::is_same_v<T, std::shared_ptr<const platform::AnimationCurve>>)
    return std::make_shared<const platform::AnimationCurve>(platform::AnimationCurve::EaseInOut(0, 0, 1, 1));
  else if constexpr (std::is_same_v<T, platform::Handle<platform::Node>> || std::is_same_v<T, platform::Handle<platform::Object>>)
    return T(&node);
  else if constexpr (std::is_arithmetic_v<T>)
    return T(3);
  else
    return T{};
}

// The untyped raise of a variable passes its current value to typed listeners: for every kind,
// plain and run-time, that copy allocates nothing once the variable has been raised before.
template <class V>
size_t AllocationsOfUntypedRaises(platform::Node& node) {
  using T = typename V::ValueType;
  V variable;
  // Set before the listeners are added, so a raise made by the set is not heard and does not enter
  // the count.
  variable.SetValue(SampleValue<T>(node));
  size_t heard = 0;
  auto typed = [&heard](const T&) { ++heard; };
  auto untyped = [&heard] { ++heard; };
  variable.AddListener(Listener<T>::Of(typed));
  variable.AddListener(Listener<>::Of(untyped));
  // The one raise before counting starts; whatever storage the variable needs for its copy may be
  // allocated here.
  variable.RaiseEvent();
  const size_t before = CountedAllocations();
  for (int i = 0; i < 1000; ++i) variable.RaiseEvent();
  // Taken before the expectation below, so that allocations by the test framework cannot be
  // counted.
  const size_t allocations = CountedAllocations() - before;
  // One raise before the loop and 1000 in it, each heard by both listeners: 1001 times 2 is 2002.
  // A missing call would mean that the typed path was not measured.
  EXPECT_EQ(heard, 2002u);
  return allocations;
}

TEST(GameEventRaise, UntypedRaisesOfEveryVariableKindAllocateNothing) {
  platform::Runtime runtime;
  platform::Node* node = platform::Node::Create("Target");
  int kinds = 0;
  AllKinds::ForEach([&]<class Kind>() {
    // Decided at compile time for each kind, so the class is never named for a kind that has no
    // plain variable. The run-time check below works the same way.
    if constexpr (Kind::Info.Variable.Exists()) {
      EXPECT_EQ(AllocationsOfUntypedRaises<VariableOf<Kind>>(*node), 0u) << "Variable" << Kind::Info.Suffix;
      ++kinds;
    }
    if constexpr (Kind::Info.Runtime.Exists()) {
      EXPECT_EQ(AllocationsOfUntypedRaises<RuntimeVariableOf<Kind>>(*node), 0u) << "RuntimeVariable" << Kind::Info.Suffix;
      ++kinds;
    }
  });
  // Guards against a loop that silently skips kinds. It matches the registry test, which counts 23
  // plain and 25 run-time variables.
  EXPECT_EQ(kinds, 48);
}

}  // namespace
