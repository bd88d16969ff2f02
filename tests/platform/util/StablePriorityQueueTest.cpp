// The stable minimum-priority queue: smallest priority first, arrival order among equals,
// against a stable sort of the same entries for a long mixed sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/util/Random.h"
#include "platform/util/StablePriorityQueue.h"

using namespace platform;

namespace {

// Checks the queue with short hand-written sequences, then with 3000 seeded random steps mirrored
// in a plain vector. Drain empties a queue through Count and Dequeue, so comparing its result
// fixes both the order and the number of entries left. In the long test the queue and the vector
// receive the same operations, and their sizes are compared after each step.
std::vector<std::string> Drain(StablePriorityQueue<std::string>& q) {
  std::vector<std::string> out;
  while (q.Count() > 0) out.push_back(q.Dequeue());
  return out;
}

TEST(StablePriorityQueueTest, SmallestFirstAndArrivalOrderAmongEquals) {
  StablePriorityQueue<std::string> q;
  // Each name ends in its priority and the letters follow arrival, so the expected order can be
  // read from the names: a0, e0, h0 among the zeros.
  const std::pair<const char*, float> entries[] = {{"c2", 2}, {"a0", 0}, {"d2", 2}, {"b1", 1}, {"e0", 0},
                                                   {"f2", 2}, {"g-1", -1}, {"h0", 0}};
  for (auto [item, priority] : entries) q.Enqueue(item, priority);
  EXPECT_EQ(q.Count(), 8);
  EXPECT_EQ(q.First(), "g-1");
  EXPECT_EQ(q.FirstPriority(), -1.f);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"g-1", "a0", "e0", "h0", "b1", "c2", "d2", "f2"}));
}

TEST(StablePriorityQueueTest, EntriesQueuedLaterWaitBehindEqualOnesAlreadyWaiting) {
  // A step queued while another runs: equal priorities keep arrival order across dequeues.
  StablePriorityQueue<std::string> q;
  q.Enqueue("first", 1);
  q.Enqueue("second", 1);
  EXPECT_EQ(q.Dequeue(), "first");
  // Arrival numbers must keep rising across dequeues. One taken from the current count would be 1
  // here, the same as "second" got.
  q.Enqueue("third", 1);
  q.Enqueue("urgent", 0);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"urgent", "second", "third"}));
}

TEST(StablePriorityQueueTest, DuplicatesContainsAndRemove) {
  StablePriorityQueue<std::string> q;
  q.Enqueue("x", 3);
  q.Enqueue("y", 1);
  q.Enqueue("x", 2);
  q.Enqueue("x", 2);
  EXPECT_TRUE(q.Contains("x"));
  EXPECT_FALSE(q.Contains("z"));
  EXPECT_FALSE(q.Remove("z"));
  // Remove takes the entry of "x" that would leave first: the earlier of the two at 2.
  EXPECT_TRUE(q.Remove("x"));
  EXPECT_EQ(q.Count(), 3);
  EXPECT_EQ(Drain(q), (std::vector<std::string>{"y", "x", "x"}));

  q.Enqueue("a", 1);
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
  EXPECT_FALSE(q.Contains("a"));
}

TEST(StablePriorityQueueTest, EmptyQueueAndNaNAreRefused) {
  StablePriorityQueue<int> q;
  EXPECT_THROW(q.Dequeue(), std::logic_error);
  EXPECT_THROW(q.First(), std::logic_error);
  EXPECT_THROW(q.Enqueue(1, std::nanf("")), std::invalid_argument);
  // NaN has no place in an ordering, so it must be refused before anything is stored.
  EXPECT_EQ(q.Count(), 0);
}

TEST(StablePriorityQueueTest, MatchesAStableSortOverAMixedSequence) {
  struct Ref {
    int Item;
    float Priority;
  };
  Random::InitState(2024);
  StablePriorityQueue<int> q;
  std::vector<Ref> waiting;
  int next = 0;
  for (int step = 0; step < 3000; ++step) {
    // The upper bound is excluded: 0 to 5 enqueue, 6 to 8 dequeue, 9 removes. Enqueues outnumber
    // departures by about 0.2 a step, so some 600 entries remain for the final drain.
    int action = Random::Range(0, 10);
    if (action < 6 || waiting.empty()) {
      // Few distinct priorities, so ties are common.
      float priority = static_cast<float>(Random::Range(-3, 4)) * 0.5f;
      q.Enqueue(next, priority);
      waiting.push_back({next, priority});
      ++next;
    } else {
      // Sorting the partly sorted vector again keeps arrival order among equals, because new
      // entries are appended at the back and the sort is stable.
      std::stable_sort(waiting.begin(), waiting.end(),
                       [](const Ref& a, const Ref& b) { return a.Priority < b.Priority; });
      if (action < 9) {
        ASSERT_EQ(q.Dequeue(), waiting.front().Item) << "step " << step;
        waiting.erase(waiting.begin());
      } else {
        // Item numbers are not reused, so exactly one entry matches the victim in both the queue
        // and the vector.
        int victim = waiting[static_cast<std::size_t>(Random::Range(0, static_cast<int>(waiting.size())))].Item;
        ASSERT_TRUE(q.Remove(victim));
        waiting.erase(std::find_if(waiting.begin(), waiting.end(), [&](const Ref& r) { return r.Item == victim; }));
      }
    }
    ASSERT_EQ(q.Count(), static_cast<int>(waiting.size()));
  }
  // Entries appended since the last sort still sit at the back, so one more sort is needed before
  // comparing.
  std::stable_sort(waiting.begin(), waiting.end(), [](const Ref& a, const Ref& b) { return a.Priority < b.Priority; });
  for (const auto& r : waiting) ASSERT_EQ(q.Dequeue(), r.Item);
}

}  // namespace
