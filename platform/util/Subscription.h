#pragma once
// The handle a subscription returns: disposing it, or letting it go out of scope, ends the
// subscription. It is movable, not copyable, and safe to dispose after its source is gone.
#include <cstdint>
#include <memory>

namespace platform {

namespace detail {
// What a subscription points back to; Subject implements it.
class SubscriptionSource {
 public:
  virtual ~SubscriptionSource() = default;
  virtual void Unsubscribe(uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::SubscriptionSource> source, uint64_t id) : _source(std::move(source)), _id(id) {}
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Dispose(); }

  // Ends the subscription; calling it again does nothing.
  void Dispose();
  // True until disposed, moved from, or its source has been destroyed.
  bool IsActive() const { return _id != 0 && !_source.expired(); }

 private:
  std::weak_ptr<detail::SubscriptionSource> _source;
  uint64_t _id = 0;
};

}  // namespace platform
