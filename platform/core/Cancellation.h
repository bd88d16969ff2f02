#pragma once
// Cancellation in three small types: a source that cancels, a copyable token that is asked,
// and an RAII registration whose destructor guarantees its callback is not called afterwards.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace platform {

namespace detail {
struct CancellationState {
  struct Entry {
    uint64_t Id;
    std::function<void()> Fn;
  };
  bool Cancelled = false;
  uint64_t NextId = 1;
  std::vector<Entry> Callbacks;
  void Cancel();
  void Unregister(uint64_t id);
};
}  // namespace detail

class CancellationRegistration {
 public:
  CancellationRegistration() = default;
  CancellationRegistration(std::weak_ptr<detail::CancellationState> state, uint64_t id)
      : _state(std::move(state)), _id(id) {}
  CancellationRegistration(CancellationRegistration&& o) noexcept : _state(std::move(o._state)), _id(o._id) {
    o._id = 0;
  }
  CancellationRegistration& operator=(CancellationRegistration&& o) noexcept {
    if (this != &o) {
      Dispose();
      _state = std::move(o._state);
      _id = o._id;
      o._id = 0;
    }
    return *this;
  }
  CancellationRegistration(const CancellationRegistration&) = delete;
  CancellationRegistration& operator=(const CancellationRegistration&) = delete;
  ~CancellationRegistration() { Dispose(); }

  void Dispose();

 private:
  std::weak_ptr<detail::CancellationState> _state;
  uint64_t _id = 0;
};

class CancellationToken {
 public:
  // The default token can never be cancelled.
  CancellationToken() = default;
  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const { return _state && _state->Cancelled; }
  bool CanBeCanceled() const { return _state != nullptr; }

  // Calls fn when the token is cancelled, or at once when it already is.
  [[nodiscard]] CancellationRegistration Register(std::function<void()> fn) const;

 private:
  friend class CancellationSource;
  explicit CancellationToken(std::shared_ptr<detail::CancellationState> s) : _state(std::move(s)) {}
  std::shared_ptr<detail::CancellationState> _state;
};

class CancellationSource {
 public:
  CancellationSource() : _state(std::make_shared<detail::CancellationState>()) {}
  CancellationSource(CancellationSource&&) = default;
  CancellationSource& operator=(CancellationSource&&) = default;
  CancellationSource(const CancellationSource&) = delete;
  CancellationSource& operator=(const CancellationSource&) = delete;

  // A source cancelled as soon as any of the tokens is.
  static CancellationSource CreateLinked(std::initializer_list<CancellationToken> tokens);

  CancellationToken Token() const { return CancellationToken(_state); }
  bool IsCancellationRequested() const { return _state->Cancelled; }
  // Runs the registered callbacks in registration order; later calls do nothing.
  void Cancel() { _state->Cancel(); }

 private:
  std::shared_ptr<detail::CancellationState> _state;
  std::vector<CancellationRegistration> _links;
};

}  // namespace platform
