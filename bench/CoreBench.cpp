// The engine core's per-frame costs: resuming many waiting tasks, and one Update pass over many
// components.
#include <benchmark/benchmark.h>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"

using namespace platform;

namespace {

// Holds the flag by reference across suspensions, so the caller's variable must outlive every
// resumption of the task.
Task<> WaitEveryFrame(const bool& stop) {
  while (!stop) co_await NextFrame();
}

void BM_Resume10000WaitingTasks(benchmark::State& state) {
  Runtime runtime;
  bool stop = false;
  for (int i = 0; i < 10000; ++i) WaitEveryFrame(stop).Forget();
  runtime.Step();  // reach the steady state
  int64_t frame = Time::FrameCount();
  for (auto _ : state) {
    // Ticks the scheduler directly, which leaves the rest of a runtime step out of the
    // measurement. The frame number carries on from the runtime's own count and rises by one per
    // tick.
    Scheduler::Instance().Tick(1.f / 60, 1.f / 60, ++frame);
  }
  stop = true;
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000WaitingTasks)->Unit(benchmark::kMicrosecond);

class Spinner : public Component {
 public:
  float Angle = 0;

 protected:
  void Update() override { Angle += 1.f; }
};

void BM_Update10000Components(benchmark::State& state) {
  Runtime runtime;
  Node* root = Node::Create("root");
  for (int i = 0; i < 10000; ++i) root->CreateChild("c")->AddComponent<Spinner>();
  runtime.Step();
  for (auto _ : state) {
    // Runs the update pass alone; the full step above is done beforehand, outside the timed loop.
    World::Get().RunUpdate();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Update10000Components)->Unit(benchmark::kMicrosecond);

}  // namespace
