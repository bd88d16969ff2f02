// The scheduler's steady state allocates nothing: tasks that wait frame after frame reuse their
// waiter slots.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/Runtime.h"
#include "platform/core/Waits.h"

namespace {
// Counts calls to the replaced operator new below; the test compares readings around a run of
// frames, so only differences matter.
std::atomic<long> g_allocations{0};
}

// malloc(0) may return null, which would look like failure here, so an empty request asks for one
// byte.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace platform;

namespace {

// Both references live on in the suspended coroutine, so the caller's variables must outlast the
// task.
Task<> Spin(const bool& stop, int& resumes) {
  while (!stop) {
    co_await NextFrame();
    ++resumes;
  }
}

Task<> Sleep(const bool& stop) {
  while (!stop) co_await Delay(0.05f);
}

TEST(SchedulerAllocation, WaitingTasksAllocateNothingPerFrame) {
  Runtime runtime;
  bool stop = false;
  int resumes = 0;
  for (int i = 0; i < 200; ++i) Spin(stop, resumes).Forget();
  for (int i = 0; i < 50; ++i) Sleep(stop).Forget();
  runtime.Step(5);  // reach the steady state
  long probe = g_allocations.load();
  // Without this probe, a counter that never moves would pass the zero check below.
  delete new int(1);
  ASSERT_GT(g_allocations.load(), probe) << "the counting hook is not installed";
  long before = g_allocations.load();
  runtime.Step(60);
  EXPECT_EQ(g_allocations.load() - before, 0);
  // 5 warm-up plus 60 measured frames, for 200 tasks: 13000 resumes prove the tasks really ran.
  EXPECT_EQ(resumes, 200 * 65);
  // Lets the loops end while the locals they refer to still exist.
  stop = true;
  runtime.Step(5);
}

}  // namespace
