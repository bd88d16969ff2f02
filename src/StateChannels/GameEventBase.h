#pragma once
// Event assets: the publish/subscribe channels through which components talk without knowing
// each other. One side raises the asset, every party that added a listener to the same asset is
// called. Both sides get the same object by asking the asset database for the same id.
//
//   GameEventBase<>    the event without payload: one list of listeners without arguments
//   GameEventBase<T>   adds a payload of type T and a second list of listeners taking it
//
// Both are one template, GameEventBase<void> being the event without payload, so the untyped base
// is written GameEventBase<> everywhere (and likewise IGameEvent<> and Listener<>).
//
// A typed raise calls the untyped listeners first, then the typed ones with the value; each phase
// walks its list as it was when that phase began (ListenerList.h), so a typed listener added by an
// untyped one is already called in the typed phase of the same raise. The untyped raise of a
// typed event reaches only the untyped listeners (variables change that, VariableBase.h).
//
// A listener that throws ends the raise: the listeners after it are not called, the exception
// reaches the raiser, and the event works normally for the next raise.
//
// The listener lists are run-time state: they start empty with the asset object, are never
// saved, and never keep their owners alive. Main thread only.
#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "StateChannels/IGameEvent.h"
#include "StateChannels/ListenerList.h"
#include "platform/assets/Asset.h"

namespace platform {
class AssetLoadContext;
}

namespace Tesk::Tools {

template <class T = void>
class GameEventBase;

template <>
class GameEventBase<void> : public platform::Asset, public virtual IGameEvent<void> {
 public:
  std::type_index Type() const override { return typeid(void); }

  // Calls the untyped listeners in registration order.
  void RaiseEvent() override { _actions.Invoke(); }
  // Appends the listener, unless it is empty or already registered.
  void AddListener(const Listener<>& listener) override { _actions.Add(listener); }
  void RemoveListener(const Listener<>& listener) override { _actions.Remove(listener); }
  void RemoveAllListener() override { _actions.Clear(); }

  size_t ListenerCount() const { return _actions.Count(); }
  bool HasListener(const Listener<>& listener) const { return _actions.Contains(listener); }

  // An event without payload has no fields; the file only names its type. A key that no class
  // of the asset reads fails the load, so a misspelt field is not silently ignored.
  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;

 protected:
  GameEventBase() = default;

  // Whether the asset's file may hold this key. A subclass that reads fields of its own extends
  // this, answering true for its fields and asking its base for the rest.
  virtual bool IsKnownField(std::string_view field) const;

  ListenerList<> _actions;
};

template <class T>
class GameEventBase : public GameEventBase<void>, public virtual IGameEvent<T> {
 public:
  using ValueType = T;
  using GameEventBase<void>::AddListener;
  using GameEventBase<void>::HasListener;
  using GameEventBase<void>::RaiseEvent;
  using GameEventBase<void>::RemoveListener;

  std::type_index Type() const override { return typeid(T); }

  // Untyped listeners first, then typed listeners with `value`. The value is passed on by
  // reference: callers hand in a value of their own, never a reference into state a listener
  // may change.
  void RaiseEvent(const T& value) override {
    _actions.Invoke();
    _typedActions.Invoke(value);
  }
  void AddListener(const Listener<T>& listener) override { _typedActions.Add(listener); }
  void RemoveListener(const Listener<T>& listener) override { _typedActions.Remove(listener); }
  // Both lists, the untyped one first.
  void RemoveAllListener() override {
    _actions.Clear();
    _typedActions.Clear();
  }

  size_t TypedListenerCount() const { return _typedActions.Count(); }
  bool HasListener(const Listener<T>& listener) const { return _typedActions.Contains(listener); }

 protected:
  GameEventBase() = default;

  ListenerList<T> _typedActions;
};

}  // namespace Tesk::Tools
