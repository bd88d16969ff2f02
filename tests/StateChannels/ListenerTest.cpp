// Listener identity: the same operation on the same owner is one listener, whatever the pointer
// it was registered through; anything else is a different listener.
#include <gtest/gtest.h>

#include <functional>

#include "StateChannels/GameEvent.h"
#include "StateChannels/Listener.h"
#include "StateChannels/TypedGameEvents.h"

using namespace Tesk::Tools;

namespace {

// Shared by the whole test program, so a test that checks it has to reset it first.
int freeCalls = 0;
void FreeA() { ++freeCalls; }
void FreeB() { ++freeCalls; }

struct Base {
  virtual ~Base() = default;
  int calls = 0;
  // Two operations with the same body: still two listeners.
  void Ping() { ++calls; }
  void Pong() { ++calls; }
  void Peek() const {}
  // Takes its argument by value, yet it is bound as a Listener<int> just like operations that take
  // const int&.
  void Take(int value) { calls += value; }
};

struct Other {
  virtual ~Other() = default;
  // Together with the virtual destructor this gives Other a size of its own, so the Base part of a
  // Derived cannot start at the same address.
  int otherField = 0;
};

// Base is not the first base here, so a Derived* and its Base* differ in address.
struct Derived : Other, Base {};

TEST(ListenerIdentity, EqualExactlyWhenOperationAndOwnerAreEqual) {
  Base a, b;
  Derived d;
  const Base& constA = a;
  // Both have the same empty body and std::function has no comparison of its own, so only the
  // identity of the object can tell them apart.
  std::function<void()> callableA = [] {}, callableB = [] {};

  struct Case {
    const char* name;
    Listener<> first, second;
    bool equal;
  };
  // Each row builds its two listeners separately, so equality comes from what they are bound to.
  // In the derived row both pointers must lead to the same Base part, and a null owner must give
  // the same value as a default Listener.
  const Case cases[] = {
      {"same method, same owner", Listener<>::Of<&Base::Ping>(&a), Listener<>::Of<&Base::Ping>(&a), true},
      {"same method, other owner", Listener<>::Of<&Base::Ping>(&a), Listener<>::Of<&Base::Ping>(&b), false},
      {"other method, same owner", Listener<>::Of<&Base::Ping>(&a), Listener<>::Of<&Base::Pong>(&a), false},
      {"derived and base pointer", Listener<>::Of<&Base::Ping>(&d), Listener<>::Of<&Base::Ping>(static_cast<Base*>(&d)), true},
      {"const method, const and plain pointer", Listener<>::Of<&Base::Peek>(&constA), Listener<>::Of<&Base::Peek>(&a), true},
      {"same free function", Listener<>::Of<&FreeA>(), Listener<>::Of<&FreeA>(), true},
      {"other free function", Listener<>::Of<&FreeA>(), Listener<>::Of<&FreeB>(), false},
      {"same callable object", Listener<>::Of(callableA), Listener<>::Of(callableA), true},
      {"other callable object", Listener<>::Of(callableA), Listener<>::Of(callableB), false},
      {"empty and empty", Listener<>(), Listener<>(), true},
      {"null owner is empty", Listener<>::Of<&Base::Ping>(static_cast<Base*>(nullptr)), Listener<>(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.first == c.second, c.equal) << c.name;
}

TEST(ListenerIdentity, DuplicateRegistrationIsCalledOnceAndOneRemovalEndsIt) {
  GameEvent event;
  Base a;
  event.AddListener(Listener<>::Of<&Base::Ping>(&a));
  event.AddListener(Listener<>::Of<&Base::Ping>(&a));
  event.AddListener(Listener<>::Of<&Base::Pong>(&a));
  event.AddListener(Listener<>());  // ignored
  EXPECT_EQ(event.ListenerCount(), 2u);
  event.RaiseEvent();
  // One call each for Ping and Pong; a second Ping registration would make it 3.
  EXPECT_EQ(a.calls, 2);

  event.RemoveListener(Listener<>::Of<&Base::Ping>(&a));
  event.RemoveListener(Listener<>::Of<&Base::Ping>(&a));  // not registered any more: nothing
  event.RaiseEvent();
  // Only Pong is left and adds one to the 2 from before. A duplicate that had survived the first
  // removal would show up here.
  EXPECT_EQ(a.calls, 3);
}

TEST(ListenerIdentity, UntypedAndTypedRegistrationsOfOneOwnerAreSeparate) {
  GameEventInt event;
  Base a;
  event.AddListener(Listener<>::Of<&Base::Ping>(&a));
  event.AddListener(Listener<int>::Of<&Base::Take>(&a));
  event.RaiseEvent(10);
  // Ping adds 1 from the untyped list and Take adds 10 from the typed one, though both belong to
  // the same owner.
  EXPECT_EQ(a.calls, 11);  // called twice: once per list
}

TEST(ListenerIdentity, CallsTheBoundOperationOnItsOwner) {
  Derived d;
  // The counter is global, so the result would otherwise depend on which tests ran before.
  freeCalls = 0;
  int lambdaCalls = 0;
  // Declared before the event, so it is destroyed after it and outlives the registration that
  // refers to it.
  auto lambda = [&lambdaCalls](const int& v) { lambdaCalls += v; };
  GameEventInt event;
  // The owner is a Derived while Take belongs to its second base, so the call must use the
  // adjusted address to change d.calls and not Other's data.
  event.AddListener(Listener<int>::Of<&Base::Take>(&d));
  event.AddListener(Listener<int>::Of(lambda));
  event.AddListener(Listener<>::Of<&FreeA>());
  event.RaiseEvent(4);
  EXPECT_EQ(d.calls, 4);
  EXPECT_EQ(lambdaCalls, 4);
  EXPECT_EQ(freeCalls, 1);
}

}  // namespace
