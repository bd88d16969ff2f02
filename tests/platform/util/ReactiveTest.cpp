// Subjects and reactive properties: delivery order, subscriptions ended from inside a
// delivery, subjects destroyed by their own subscribers, and when a property notifies.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subject.h"

using namespace platform;

namespace {

// Sends values through subjects and reactive properties and compares what each subscriber recorded
// with an expected list. Subscribing returns a Subscription handle, and delivery to that
// subscriber stops once the handle is disposed, overwritten or destroyed, so tests keep handles in
// locals even where they are not read again. The observers capture locals by reference, which is
// why the recording vectors are declared before the handles. Several tests call back into the
// subject or property from inside a running delivery, where the order of calls matters most.
TEST(SubjectTest, SubscribersHearValuesInOrderUntilDisposed) {
  Subject<int> subject;
  std::vector<std::string> heard;
  Subscription a = subject.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
  {
    Subscription b = subject.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    subject.OnNext(1);
  }  // b ends with its scope
  subject.OnNext(2);
  a.Dispose();
  // A second Dispose on the same handle must do nothing.
  a.Dispose();
  subject.OnNext(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));
  EXPECT_EQ(subject.SubscriberCount(), 0);
}

TEST(SubjectTest, MovedSubscriptionKeepsTheSubscriptionAlive) {
  Subject<int> subject;
  int calls = 0;
  Subscription outer;
  {
    Subscription inner = subject.Subscribe([&](int) { ++calls; });
    outer = std::move(inner);
    // The moved-from handle must be inactive, or its destructor at the end of this scope would end
    // the subscription that outer now holds.
    EXPECT_FALSE(inner.IsActive());
  }
  subject.OnNext(0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(outer.IsActive());
  outer = Subscription();  // assigning over it ends it
  subject.OnNext(0);
  EXPECT_EQ(calls, 1);
}

TEST(SubjectTest, UnsubscribingDuringDeliverySkipsOnlyThoseRemoved) {
  Subject<int> subject;
  std::vector<std::string> heard;
  // Declared ahead of the Subscribe calls because the second observer refers to all three handles.
  // They are all assigned before the first value is sent.
  Subscription self, earlier, later;
  earlier = subject.Subscribe([&](int) { heard.push_back("earlier"); });
  self = subject.Subscribe([&](int) {
    heard.push_back("self");
    // The lines after this still use the lambda's captures, so the subject may not destroy the
    // function until it has returned.
    self.Dispose();     // ends itself while its own function runs
    earlier.Dispose();  // already called in this delivery
    later.Dispose();    // not yet called: must not be
  });
  later = subject.Subscribe([&](int) { heard.push_back("later"); });
  Subscription last = subject.Subscribe([&](int) { heard.push_back("last"); });

  subject.OnNext(1);
  // Removing an entry the walk has already passed must not shift the rest so that "last" is
  // skipped.
  EXPECT_EQ(heard, (std::vector<std::string>{"earlier", "self", "last"}));
  heard.clear();
  subject.OnNext(2);
  EXPECT_EQ(heard, (std::vector<std::string>{"last"}));
  EXPECT_EQ(subject.SubscriberCount(), 1);
}

TEST(SubjectTest, SubscribingDuringDeliveryHearsFromTheNextValue) {
  Subject<int> subject;
  std::vector<int> late;
  std::vector<Subscription> added;
  Subscription adder = subject.Subscribe([&](int) {
    // Many subscriptions, so the list grows and moves while it is being walked.
    for (int i = 0; i < 20; ++i) added.push_back(subject.Subscribe([&](int v) { late.push_back(v); }));
  });
  subject.OnNext(1);
  EXPECT_TRUE(late.empty());
  adder.Dispose();
  subject.OnNext(2);
  // Value 2 reaches the 20 subscriptions added during value 1, once each, giving twenty entries of
  // 2.
  EXPECT_EQ(late, std::vector<int>(20, 2));
}

TEST(SubjectTest, NestedDeliveryReachesEveryoneOnce) {
  Subject<int> subject;
  std::vector<std::string> heard;
  Subscription a = subject.Subscribe([&](int v) {
    heard.push_back("a" + std::to_string(v));
    // The test on v stops the recursion: the nested call hands this observer 2, which sends
    // nothing further.
    if (v == 1) subject.OnNext(2);
  });
  Subscription b = subject.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
  subject.OnNext(1);
  // The nested delivery of 2 runs to its end before the outer one resumes, so b hears 2 before 1.
  EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(SubjectTest, SubscriberMayDestroyTheSubjectAndSubscriptionsMayOutliveIt) {
  auto subject = std::make_unique<Subject<int>>();
  std::vector<std::string> heard;
  Subscription killer = subject->Subscribe([&](int) {
    heard.push_back("killer");
    // Destroys the subject while its OnNext is still on the stack. OnNext must then stop without
    // touching the subject again, so "after" is not called.
    subject.reset();
  });
  Subscription after = subject->Subscribe([&](int) { heard.push_back("after"); });
  subject->OnNext(1);
  EXPECT_EQ(heard, std::vector<std::string>{"killer"});
  EXPECT_FALSE(killer.IsActive());
  killer.Dispose();  // its subject is gone: nothing to do, nothing touched
}

TEST(SubjectTest, ObserverHoldingItsOwnSubscriptionIsReleasedCleanly) {
  // Destroying the subject destroys observers, which dispose subscriptions to that subject.
  auto subject = std::make_unique<Subject<int>>();
  // The observer copies this pointer, and the Subscription it points to is the observer's own, so
  // the function stored in the subject keeps its own handle alive.
  auto holder = std::make_shared<Subscription>();
  *holder = subject->Subscribe([holder](int) {});
  Subscription other = subject->Subscribe([](int) {});
  holder.reset();  // the observer now owns the only reference to its own subscription
  // Destroying the observer drops the last reference to its handle, whose destructor then disposes
  // a subscription of the subject being torn down.
  subject.reset();
  EXPECT_FALSE(other.IsActive());
}

TEST(ReactivePropertyTest, SubscribeHearsTheCurrentValueThenChangesOnly) {
  ReactiveProperty<std::string> name("ann");
  std::vector<std::string> withCurrent, withoutCurrent;
  Subscription a = name.Subscribe([&](const std::string& v) { withCurrent.push_back(v); });
  Subscription b = name.SubscribeWithoutCurrent([&](const std::string& v) { withoutCurrent.push_back(v); });
  name.SetValue("ann");  // unchanged: silent
  name.SetValue("bob");
  name.SetValue("bob");
  // Notifies although the value is equal, which accounts for the second "bob" in both lists.
  name.SetValueAndForceNotify("bob");
  EXPECT_EQ(name.Value(), "bob");
  EXPECT_EQ(withCurrent, (std::vector<std::string>{"ann", "bob", "bob"}));
  EXPECT_EQ(withoutCurrent, (std::vector<std::string>{"bob", "bob"}));
}

TEST(ReactivePropertyTest, NaNIsNotAChange) {
  ReactiveProperty<float> value(std::nanf(""));
  int calls = 0;
  Subscription s = value.SubscribeWithoutCurrent([&](float) { ++calls; });
  // NaN never equals itself under ==, so a plain comparison would report a change here. The
  // property has to treat two NaNs as the same value.
  value.SetValue(std::nanf(""));
  EXPECT_EQ(calls, 0);
  value.SetValue(1.f);
  EXPECT_EQ(calls, 1);
}

TEST(ReactivePropertyTest, ChangeMadeDuringTheFirstCallIsHeard) {
  ReactiveProperty<int> level(0);
  std::vector<int> heard;
  // The observer runs with 0 before Subscribe returns, so s is not yet assigned when the nested
  // SetValue(1) happens. That change must still reach this observer.
  Subscription s = level.Subscribe([&](int v) {
    heard.push_back(v);
    if (v == 0) level.SetValue(1);  // a subscriber that corrects the value it was given
  });
  EXPECT_EQ(level.Value(), 1);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 1);
}

TEST(ReactivePropertyTest, SubscriberMayUnsubscribeAnotherDuringANotification) {
  ReactiveProperty<int> hp(10);
  std::vector<std::string> heard;
  Subscription second;
  Subscription first = hp.SubscribeWithoutCurrent([&](int v) {
    heard.push_back("first" + std::to_string(v));
    second.Dispose();
  });
  second = hp.SubscribeWithoutCurrent([&](int v) { heard.push_back("second" + std::to_string(v)); });
  hp.SetValue(9);
  hp.SetValue(8);
  // At 9 the first observer ends the second before its turn. At 8 it disposes an already ended
  // handle, which has no effect.
  EXPECT_EQ(heard, (std::vector<std::string>{"first9", "first8"}));
  EXPECT_EQ(hp.SubscriberCount(), 1);
}

}  // namespace
