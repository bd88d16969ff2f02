#pragma once
// A stream of values that any number of subscribers hear, in the order they subscribed.
//
// Subscribers may subscribe, unsubscribe (themselves or others) and even destroy the subject
// while a value is being delivered: OnNext walks the subscribers present when it began, skips
// those unsubscribed since, and removes them from the list once no delivery is in progress.
// Someone subscribing during a delivery first hears the next value. Main thread only.
//
// A delivery allocates nothing: the list is only rebuilt after a subscriber has left, and then
// in place.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/util/Subscription.h"

namespace platform {

template <class T>
class Subject {
 public:
  using Observer = std::function<void(const T&)>;

  Subject() : _state(std::make_shared<State>()) {}
  ~Subject() { _state->Close(); }
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  Subscription Subscribe(Observer observer) {
    uint64_t id = _state->NextId++;
    _state->Entries.push_back(std::make_shared<Entry>(Entry{id, std::move(observer)}));
    return Subscription(std::weak_ptr<detail::SubscriptionSource>(_state), id);
  }

  void OnNext(const T& value) {
    // The local copy keeps the list alive when a subscriber destroys this subject.
    std::shared_ptr<State> state = _state;
    DeliveryScope scope(*state);
    std::size_t count = state->Entries.size();
    for (std::size_t i = 0; i < count && !state->Closed; ++i) {
      std::shared_ptr<Entry> entry = state->Entries[i];
      if (entry->Alive && entry->Fn) entry->Fn(value);
    }
  }

  int SubscriberCount() const {
    int n = 0;
    for (const auto& entry : _state->Entries) n += entry->Alive;
    return n;
  }

 private:
  struct Entry {
    uint64_t Id;
    Observer Fn;
    bool Alive = true;
  };
  using EntryList = std::vector<std::shared_ptr<Entry>>;

  struct State final : detail::SubscriptionSource {
    EntryList Entries;
    uint64_t NextId = 1;
    int Depth = 0;
    // Entries unsubscribed but still in the list, waiting for the end of a delivery.
    std::size_t Dead = 0;
    bool Closed = false;

    void Unsubscribe(uint64_t id) override {
      for (auto& entry : Entries) {
        if (entry->Id == id && entry->Alive) {
          entry->Alive = false;
          ++Dead;
          if (Depth == 0) Sweep();
          return;
        }
      }
    }

    // Dropped observers are destroyed only after the list is consistent again, because
    // destroying one may dispose further subscriptions to this subject.
    void Sweep() {
      if (Dead == 0) return;
      EntryList dropped;
      dropped.reserve(Dead);
      std::size_t kept = 0;
      for (std::size_t i = 0; i < Entries.size(); ++i) {
        if (!Entries[i]->Alive) dropped.push_back(std::move(Entries[i]));
        else if (kept++ != i) Entries[kept - 1] = std::move(Entries[i]);
      }
      Entries.resize(kept);
      Dead = 0;
    }

    void Close() {
      Closed = true;
      for (auto& entry : Entries) entry->Alive = false;
      EntryList dropped = std::move(Entries);
      Entries.clear();
      Dead = 0;
    }
  };

  struct DeliveryScope {
    State& S;
    explicit DeliveryScope(State& s) : S(s) { ++S.Depth; }
    ~DeliveryScope() {
      if (--S.Depth == 0) S.Sweep();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;
  };

  std::shared_ptr<State> _state;
};

}  // namespace platform
