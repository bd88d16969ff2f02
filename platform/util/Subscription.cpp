/*
 * Moves and ends subscription handles, where id 0 means there is nothing left to end.
 */
#include "platform/util/Subscription.h"

#include <utility>

namespace platform {

Subscription::Subscription(Subscription&& other) noexcept : _source(std::move(other._source)), _id(other._id) {
  other._id = 0;
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    Dispose();
    _source = std::move(other._source);
    _id = other._id;
    other._id = 0;
  }
  return *this;
}

void Subscription::Dispose() {
  if (_id == 0) return;
  uint64_t id = _id;
  // Cleared first, since Unsubscribe may destroy an observer that disposes this handle again.
  _id = 0;
  if (auto source = _source.lock()) source->Unsubscribe(id);
  _source.reset();
}

}  // namespace platform
