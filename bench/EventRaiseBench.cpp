// The cost of raising an event asset against the plainest alternative: a loop over a vector of
// std::function calling the same member functions. A raise also guards against changes to the
// list made by listeners and allocates nothing, so this shows what that safety costs per call.
//
//   BM_RaiseEvent/N          GameEvent::RaiseEvent() with N listeners
//   BM_StdFunctionLoop/N     for (auto& f : functions) f();   with the same N member functions
//   BM_RaiseTypedEvent/N     GameEventInt::RaiseEvent(v) with N typed listeners
//   BM_StdFunctionLoopInt/N  the same with std::function<void(int)>
//   BM_RaiseVariableSet/N    VariableInt::SetValue(v) with N typed listeners
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedVariables.h"

using namespace Tesk::Tools;

namespace {

struct Target {
  int Hits = 0;
  int Sum = 0;
  void Hit() { ++Hits; }
  void Add(const int& value) { Sum += value; }
};

void BM_RaiseEvent(benchmark::State& state) {
  std::vector<Target> targets(static_cast<size_t>(state.range(0)));
  GameEvent event;
  for (Target& t : targets) event.AddListener(Listener<>::Of<&Target::Hit>(&t));
  for (auto _ : state) {
    event.RaiseEvent();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(targets.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaiseEvent)->Arg(1)->Arg(8)->Arg(64);

void BM_StdFunctionLoop(benchmark::State& state) {
  std::vector<Target> targets(static_cast<size_t>(state.range(0)));
  std::vector<std::function<void()>> functions;
  for (Target& t : targets) functions.emplace_back([&t] { t.Hit(); });
  for (auto _ : state) {
    for (auto& f : functions) f();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(targets.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(8)->Arg(64);

void BM_RaiseTypedEvent(benchmark::State& state) {
  std::vector<Target> targets(static_cast<size_t>(state.range(0)));
  GameEventInt event;
  for (Target& t : targets) event.AddListener(Listener<int>::Of<&Target::Add>(&t));
  int value = 0;
  for (auto _ : state) {
    event.RaiseEvent(++value);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(targets.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaiseTypedEvent)->Arg(1)->Arg(8)->Arg(64);

void BM_StdFunctionLoopInt(benchmark::State& state) {
  std::vector<Target> targets(static_cast<size_t>(state.range(0)));
  std::vector<std::function<void(int)>> functions;
  for (Target& t : targets) functions.emplace_back([&t](int v) { t.Add(v); });
  int value = 0;
  for (auto _ : state) {
    ++value;
    for (auto& f : functions) f(value);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(targets.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StdFunctionLoopInt)->Arg(1)->Arg(8)->Arg(64);

void BM_RaiseVariableSet(benchmark::State& state) {
  std::vector<Target> targets(static_cast<size_t>(state.range(0)));
  VariableInt variable;
  for (Target& t : targets) variable.AddListener(Listener<int>::Of<&Target::Add>(&t));
  int value = 0;
  for (auto _ : state) {
    variable.SetValue(++value);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(targets.data());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RaiseVariableSet)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
