#pragma once
// The listening surface of everything that can be listened to: event assets, variables (which
// are typed events) and references to them.
//
//   IGameEvent<>    no payload: raise, add, remove, remove all, and the payload type (void)
//   IGameEvent<T>   adds the typed raise and typed listeners; extends IGameEvent<>
//   IGameEventDebug the editor's debug raise with a stored value
//
// IGameEvent<> and IGameEvent<T> are one template so that the untyped form reads like the typed
// one; IGameEvent<T> derives from IGameEvent<> virtually, because a typed event asset reaches it
// both through its own base class and through this interface.
#include <typeindex>

#include "StateChannels/Listener.h"

namespace Tesk::Tools {

template <class T = void>
class IGameEvent;

template <>
class IGameEvent<void> {
 public:
  virtual ~IGameEvent() = default;

  // The payload type; void for an event without payload.
  virtual std::type_index Type() const = 0;
  virtual void RaiseEvent() = 0;
  virtual void AddListener(const Listener<>& listener) = 0;
  virtual void RemoveListener(const Listener<>& listener) = 0;
  virtual void RemoveAllListener() = 0;
};

template <class T>
class IGameEvent : public virtual IGameEvent<void> {
 public:
  using IGameEvent<void>::AddListener;
  using IGameEvent<void>::RaiseEvent;
  using IGameEvent<void>::RemoveListener;

  virtual void RaiseEvent(const T& value) = 0;
  virtual void AddListener(const Listener<T>& listener) = 0;
  virtual void RemoveListener(const Listener<T>& listener) = 0;
};

class IGameEventDebug {
 public:
  virtual ~IGameEventDebug() = default;
  virtual void RaiseEventWithDebugValue() = 0;
};

}  // namespace Tesk::Tools
