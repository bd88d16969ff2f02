#pragma once
// A value that tells its subscribers when it changes.
//
// SetValue notifies only when the new value differs from the old (operator==; two NaNs count
// as equal); SetValueAndForceNotify always notifies. Subscribe hears the current value at
// once and then every change; SubscribeWithoutCurrent hears only changes. Subscribers receive
// a reference to the property's own value: one that sets the property while being notified
// causes a nested notification, and everyone's last heard value is the current one.
#include <cmath>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/util/Subject.h"

namespace platform {

template <class T>
class ReactiveProperty {
 public:
  using Observer = typename Subject<T>::Observer;

  ReactiveProperty() = default;
  explicit ReactiveProperty(T initial) : _value(std::move(initial)) {}
  ReactiveProperty(const ReactiveProperty&) = delete;
  ReactiveProperty& operator=(const ReactiveProperty&) = delete;

  const T& Value() const { return _value; }

  void SetValue(T value) {
    if (Same(_value, value)) return;
    SetValueAndForceNotify(std::move(value));
  }

  void SetValueAndForceNotify(T value) {
    _value = std::move(value);
    _changes.OnNext(_value);
  }

  Subscription Subscribe(Observer observer) {
    // Subscribed before the first call, so a change made during it is heard as well.
    auto shared = std::make_shared<Observer>(std::move(observer));
    Subscription subscription = _changes.Subscribe([shared](const T& v) { (*shared)(v); });
    (*shared)(_value);
    return subscription;
  }

  Subscription SubscribeWithoutCurrent(Observer observer) { return _changes.Subscribe(std::move(observer)); }

  int SubscriberCount() const { return _changes.SubscriberCount(); }

 private:
  static bool Same(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
      if (std::isnan(a) && std::isnan(b)) return true;
    }
    return a == b;
  }

  T _value{};
  Subject<T> _changes;
};

}  // namespace platform
