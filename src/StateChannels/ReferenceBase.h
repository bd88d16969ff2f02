#pragma once
// A reference: a small record placed as a field in a component or a data asset that holds
// either a constant of type T or a link to a variable asset of T, chosen by a switch in its
// data. Code reads and writes Value and registers listeners without knowing which it holds:
//
//   constant mode   the reference keeps the value and its own two listener lists; setting
//                   Value stores it, fixes the mode to constant for good, and raises the own
//                   listeners
//   variable mode   everything is forwarded to the linked variable, so the value and the
//                   listeners are shared with every other user of that asset
//
// UseConstant() is true when the switch is set or no variable is linked; it is evaluated on
// every call. The saved fields are the switch, the constant and the link; the listener lists
// are run-time state that every new reference object starts empty (a copy too) and that is
// never saved.
//
// Listeners stay where they were put: one added in constant mode sits in the own list, one
// added in variable mode in that variable's list. RemoveListener removes a listener from every
// place this reference put it, whatever the mode is now, so a mode switch or a new link between
// a component's enable and disable cannot strand its registration (a stranded listener would
// call the component after it is destroyed). RemoveAllListener clears only the own lists; the
// variable's listeners belong to all of its users.
//
// File form, inside the asset that holds the reference:
//   {"useConstant": true, "constantValue": 3, "variable": "Channels/Coins"}
// every field optional (the defaults of the constructor without argument); a value that is not
// an object is the constant itself (3 is {"useConstant": true, "constantValue": 3}).
//
// Main thread only. Re-entrant sets and raises behave as for the event and variable assets.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "StateChannels/ChannelValue.h"
#include "StateChannels/IGameEvent.h"
#include "StateChannels/IVariable.h"
#include "StateChannels/Listener.h"
#include "StateChannels/ListenerList.h"
#include "StateChannels/VariableBase.h"
#include "platform/assets/Json.h"

namespace Tesk::Tools {

template <class T>
class ReferenceBase : public IVariable, public virtual IGameEvent<T> {
 public:
  using ValueType = T;

  // Constant mode with the zero value of T and no link.
  ReferenceBase() = default;
  // Constant mode with `value`.
  explicit ReferenceBase(T value) : _useConstant(true), _constantValue(std::move(value)) {}

  // A copy takes the saved fields; its listener lists start empty.
  ReferenceBase(const ReferenceBase& other)
      : _useConstant(other._useConstant), _constantValue(other._constantValue), _variable(other._variable) {}
  // Takes the saved fields and keeps this reference's listeners, which belong to its users.
  ReferenceBase& operator=(const ReferenceBase& other) {
    _useConstant = other._useConstant;
    _constantValue = other._constantValue;
    _variable = other._variable;
    return *this;
  }
  ~ReferenceBase() override = default;

  // The saved data, set by scene builders and asset files.
  void SetUseConstant(bool useConstant) { _useConstant = useConstant; }
  const T& ConstantValue() const { return _constantValue; }
  // Stores the constant without raising anything.
  void SetConstantValue(T value) { _constantValue = std::move(value); }
  VariableBase<T>* Variable() const { return _variable; }
  void SetVariable(VariableBase<T>* variable) { _variable = variable; }

  // True when the switch selects the constant or no variable is linked.
  bool UseConstant() const { return _useConstant || _variable == nullptr; }

  T Value() const { return UseConstant() ? _constantValue : _variable->Value(); }
  void SetValue(T value) {
    if (!UseConstant()) {
      _variable->SetValue(std::move(value));
      return;
    }
    _useConstant = true;
    _constantValue = value;
    RaiseEvent(value);
  }

  std::type_index Type() const override { return typeid(T); }
  std::any BaseValue() const override { return Value(); }
  // Sets Value (which raises). Throws TypeMismatchError, changing nothing, for a value of
  // another type.
  void SetBaseValue(const std::any& value) override { SetValue(RequireValue(value)); }

  // Constant mode: the own listeners without argument. Variable mode: the variable's raise
  // (its listeners, the typed ones with its current value).
  void RaiseEvent() override {
    if (!UseConstant()) {
      _variable->RaiseEvent();
      return;
    }
    _actions.Invoke();
  }
  // Constant mode: the own listeners without argument, then the own typed listeners with
  // `value`; the constant is not changed. Variable mode: the variable's typed raise with
  // `value`, which leaves its value as it is.
  void RaiseEvent(const T& value) override {
    if (!UseConstant()) {
      _variable->RaiseEvent(value);
      return;
    }
    _actions.Invoke();
    _typedActions.Invoke(value);
  }

  void AddListener(const Listener<>& listener) override { AddTo(_actions, _forwarded, listener); }
  void AddListener(const Listener<T>& listener) override { AddTo(_typedActions, _typedForwarded, listener); }
  void RemoveListener(const Listener<>& listener) override { RemoveFrom(_actions, _forwarded, listener); }
  void RemoveListener(const Listener<T>& listener) override { RemoveFrom(_typedActions, _typedForwarded, listener); }
  // Clears the own lists in either mode; the variable's lists are not touched.
  void RemoveAllListener() override {
    _actions.Clear();
    _typedActions.Clear();
  }

  // The own lists' sizes (constant-mode registrations).
  size_t OwnListenerCount() const { return _actions.Count(); }
  size_t OwnTypedListenerCount() const { return _typedActions.Count(); }

  // Reads the saved fields from `data` (see the file form at the top). A variable link names a
  // variable asset of T and needs an asset load's reader.
  void Load(const platform::JsonReader& reader, const nlohmann::json& data) {
    if (!data.is_object()) {
      ChannelValue<T>::Read(reader, data, _constantValue);
      _useConstant = true;
      return;
    }
    for (auto it = data.begin(); it != data.end(); ++it)
      if (it.key() != "useConstant" && it.key() != "constantValue" && it.key() != "variable")
        reader.FailField(data, it.key(), "unknown field of a reference (expected useConstant, constantValue, variable)");
    _useConstant = reader.Bool(data, "useConstant", false);
    if (const nlohmann::json* constant = reader.Find(data, "constantValue"))
      ChannelValue<T>::Read(reader, *constant, _constantValue);
    _variable = reader.OptionalRef<VariableBase<T>>(data, "variable");
  }
  void Save(nlohmann::json& data) const {
    data = nlohmann::json::object();
    data["useConstant"] = _useConstant;
    ChannelValue<T>::Write(_constantValue, data["constantValue"]);
    platform::JsonWriter writer;
    writer.WriteAsset(_variable, data["variable"]);
  }

 private:
  // A registration this reference forwarded to a variable.
  template <class L>
  struct Forwarded {
    VariableBase<T>* Variable;
    L Target;
  };
  template <class L>
  using ForwardedList = std::vector<Forwarded<L>>;

  template <class List, class L>
  void AddTo(List& own, ForwardedList<L>& forwarded, const L& listener) {
    if (listener.IsEmpty()) return;
    if (UseConstant()) {
      own.Add(listener);
      return;
    }
    _variable->AddListener(listener);
    const bool known = std::any_of(forwarded.begin(), forwarded.end(), [&](const Forwarded<L>& f) {
      return f.Variable == _variable && f.Target == listener;
    });
    if (!known) forwarded.push_back({_variable, listener});
  }

  template <class List, class L>
  void RemoveFrom(List& own, ForwardedList<L>& forwarded, const L& listener) {
    own.Remove(listener);
    for (size_t i = 0; i < forwarded.size();) {
      if (forwarded[i].Target == listener) {
        VariableBase<T>* variable = forwarded[i].Variable;
        forwarded.erase(forwarded.begin() + static_cast<std::ptrdiff_t>(i));
        variable->RemoveListener(listener);
      } else {
        ++i;
      }
    }
    if (!UseConstant()) _variable->RemoveListener(listener);
  }

  // The T held by `value`; for no value, the empty T where T has one.
  T RequireValue(const std::any& value) const {
    if (!value.has_value()) {
      if constexpr (AcceptsNoValue<T>) return T{};
      throw TypeMismatchError("reference of " + ValueTypeName<T>() + ": BaseValue needs a " + ValueTypeName<T>() +
                              ", got no value");
    }
    if (const T* typed = std::any_cast<T>(&value)) return *typed;
    throw TypeMismatchError("reference of " + ValueTypeName<T>() + ": BaseValue needs a " + ValueTypeName<T>() +
                            ", got a " + platform::ClassNameOf(value.type()));
  }

  bool _useConstant = false;
  T _constantValue{};
  VariableBase<T>* _variable = nullptr;

  ListenerList<> _actions;
  ListenerList<T> _typedActions;
  ForwardedList<Listener<>> _forwarded;
  ForwardedList<Listener<T>> _typedForwarded;
};

}  // namespace Tesk::Tools
