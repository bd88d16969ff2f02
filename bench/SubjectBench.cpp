// One notification of a subject (the stream behind a reactive property, such as a unit's health
// shown by its bar) to N subscribers, and a reactive property's change heard by two.
//
//   BM_SubjectOnNext/N            Subject<int>::OnNext(v) with N subscribers
//   BM_ReactivePropertySetValue   ReactiveProperty<float>::SetValue with a bar and a label
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subject.h"

using namespace platform;

namespace {

void BM_SubjectOnNext(benchmark::State& state) {
  Subject<int> subject;
  std::vector<Subscription> subscriptions;
  int sum = 0;
  for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(subject.Subscribe([&sum](int v) { sum += v; }));
  int value = 0;
  for (auto _ : state) {
    subject.OnNext(++value);
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubjectOnNext)->Arg(1)->Arg(8);

void BM_ReactivePropertySetValue(benchmark::State& state) {
  ReactiveProperty<float> health(100);
  float bar = 0, label = 0;
  Subscription a = health.Subscribe([&bar](float v) { bar = v; });
  Subscription b = health.SubscribeWithoutCurrent([&label](float v) { label = v; });
  float value = 0;
  for (auto _ : state) {
    health.SetValue(value += 1);
    benchmark::DoNotOptimize(bar);
    benchmark::DoNotOptimize(label);
  }
}
BENCHMARK(BM_ReactivePropertySetValue);

}  // namespace
