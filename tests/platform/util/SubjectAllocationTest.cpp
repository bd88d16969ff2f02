// A subject's deliveries allocate nothing; only a subscriber leaving makes the list change, and
// the change happens once, after the delivery in which it left.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subject.h"

// The whole family of global allocation functions is replaced, so that every pair of new and
// delete in this program meets (the library's stable_sort asks for nothrow memory, say).
namespace {
std::atomic<long> g_allocations{0};
void* Allocate(std::size_t size) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

using namespace platform;

namespace {

long AllocationsDuring(const auto& work) {
  long before = g_allocations.load();
  work();
  return g_allocations.load() - before;
}

TEST(SubjectAllocation, CountingHookIsInstalled) {
  EXPECT_GT(AllocationsDuring([] { delete new int(1); }), 0);
}

TEST(SubjectAllocation, DeliveriesToManySubscribersAllocateNothing) {
  Subject<int> subject;
  int sum = 0;
  std::vector<Subscription> subscriptions;
  for (int i = 0; i < 16; ++i) subscriptions.push_back(subject.Subscribe([&sum](int v) { sum += v; }));
  subject.OnNext(0);
  EXPECT_EQ(AllocationsDuring([&] {
              for (int v = 1; v <= 100; ++v) subject.OnNext(v);
            }),
            0);
  EXPECT_EQ(sum, 16 * 5050);
}

TEST(SubjectAllocation, ReactivePropertyChangesAllocateNothing) {
  ReactiveProperty<float> health(100);
  float shown = 0;
  Subscription bar = health.Subscribe([&shown](float v) { shown = v; });
  Subscription text = health.SubscribeWithoutCurrent([&shown](float v) { shown += 0 * v; });
  EXPECT_EQ(AllocationsDuring([&] {
              for (int hit = 1; hit <= 50; ++hit) health.SetValue(100.f - static_cast<float>(hit));
            }),
            0);
  EXPECT_EQ(shown, 50.f);
}

TEST(SubjectAllocation, SubscriberLeavingMidDeliveryIsDroppedOnceAndOthersStayInOrder) {
  Subject<int> subject;
  std::vector<int> heard;
  heard.reserve(16);
  Subscription first = subject.Subscribe([&](int v) { heard.push_back(10 + v); });
  Subscription leaving;
  leaving = subject.Subscribe([&](int v) {
    heard.push_back(20 + v);
    leaving.Dispose();
  });
  Subscription last = subject.Subscribe([&](int v) { heard.push_back(30 + v); });
  subject.OnNext(1);
  EXPECT_EQ(subject.SubscriberCount(), 2);
  // The list is settled now: further deliveries allocate nothing and keep the order.
  EXPECT_EQ(AllocationsDuring([&] { subject.OnNext(2); }), 0);
  EXPECT_EQ(heard, (std::vector<int>{11, 21, 31, 12, 32}));
}

}  // namespace
