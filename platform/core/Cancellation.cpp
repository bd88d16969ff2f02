#include "platform/core/Cancellation.h"

namespace platform {
namespace detail {

void CancellationState::Cancel() {
  if (Cancelled) return;
  Cancelled = true;
  // A callback may unregister a later one (its entry is emptied) or register a new one (it is
  // called at once, since the state already reads cancelled): walk by index.
  for (size_t i = 0; i < Callbacks.size(); ++i) {
    if (!Callbacks[i].Fn) continue;
    auto fn = std::move(Callbacks[i].Fn);
    Callbacks[i].Fn = nullptr;
    fn();
  }
  Callbacks.clear();
}

void CancellationState::Unregister(uint64_t id) {
  for (auto& entry : Callbacks) {
    if (entry.Id == id) {
      entry.Fn = nullptr;
      return;
    }
  }
}

}  // namespace detail

void CancellationRegistration::Dispose() {
  if (_id == 0) return;
  if (auto state = _state.lock()) state->Unregister(_id);
  _id = 0;
  _state.reset();
}

CancellationRegistration CancellationToken::Register(std::function<void()> fn) const {
  if (!_state) return {};
  if (_state->Cancelled) {
    fn();
    return {};
  }
  uint64_t id = _state->NextId++;
  // Drop entries emptied by earlier unregistrations so long-lived tokens don't grow.
  if (_state->Callbacks.size() >= 16 && _state->Callbacks.size() == _state->Callbacks.capacity()) {
    std::erase_if(_state->Callbacks, [](auto& e) { return !e.Fn; });
  }
  _state->Callbacks.push_back({id, std::move(fn)});
  return CancellationRegistration(_state, id);
}

CancellationSource CancellationSource::CreateLinked(std::initializer_list<CancellationToken> tokens) {
  CancellationSource linked;
  std::weak_ptr<detail::CancellationState> weak = linked._state;
  for (const auto& token : tokens) {
    linked._links.push_back(token.Register([weak] {
      if (auto s = weak.lock()) s->Cancel();
    }));
  }
  return linked;
}

}  // namespace platform
