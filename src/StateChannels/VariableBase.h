#pragma once
// A variable asset: one shared value of type T that is at the same time a typed event whose
// payload is that value. Components that share a flag, a counter or a selected object are linked
// to the same variable asset instead of to each other.
//
//   Value() / SetValue(v)   typed; SetValue stores v, then raises: untyped listeners, then typed
//                           listeners with v. It always raises, also when v equals the old value.
//   BaseValue / SetBaseValue   the untyped view (IVariable); SetBaseValue raises nothing
//   RaiseEvent()            raises the typed event with the value BaseValue reads, copied
//                           without going through std::any, so a raise allocates nothing
//
// Run-time variables (RuntimeVariableBase.h) and stored variables (StoredVariableBase.h) override
// the four accessors and CopyCurrentValue, which must read what BaseValue reads; the raise logic
// stays here.
//
// Re-entrancy: a listener may set the same variable again. The nested set stores its value and
// finishes a complete nested raise before the outer raise goes on; the outer raise keeps passing
// its own (now older) value to the listeners it has left.
//
// File: {"type": "VariableInt", "value": 3}; without "value" the value is the zero value of T.
#include <nlohmann/json.hpp>

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "StateChannels/ChannelValue.h"
#include "StateChannels/GameEventBase.h"
#include "StateChannels/IVariable.h"
#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Tools {

namespace detail {

// Texts kept for the untyped raises of a text variable: a raise takes the next free one (a raise
// inside a listener takes another), so raises reuse their memory. Each text stays where it is
// while the list grows.
class RaiseCopies {
 public:
  class Lease {
   public:
    explicit Lease(RaiseCopies& copies) : _copies(copies) {
      if (_copies._inUse == _copies._texts.size()) _copies._texts.push_back(std::make_unique<std::string>());
      _text = _copies._texts[_copies._inUse++].get();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() { --_copies._inUse; }
    std::string& Text() { return *_text; }

   private:
    RaiseCopies& _copies;
    std::string* _text = nullptr;
  };

  RaiseCopies() = default;
  // An asset's copy starts with texts of its own.
  RaiseCopies(const RaiseCopies&) {}
  RaiseCopies& operator=(const RaiseCopies&) { return *this; }

 private:
  std::vector<std::unique_ptr<std::string>> _texts;
  size_t _inUse = 0;
};

struct NoRaiseCopies {};

}  // namespace detail

template <class T>
class VariableBase : public GameEventBase<T>, public IVariable {
 public:
  using GameEventBase<T>::RaiseEvent;

  std::type_index Type() const override { return typeid(T); }

  virtual T Value() const { return _baseValue; }
  virtual void SetValue(T value) {
    _baseValue = value;
    RaiseEvent(value);
  }

  std::any BaseValue() const override { return _baseValue; }
  void SetBaseValue(const std::any& value) override { _baseValue = RequireValue(value); }

  // Raises the typed event with the value as BaseValue reads it, so each kind of variable raises
  // its own notion of its value (the working value, the stored value). The listeners get a copy,
  // never the variable's own value, which they may change: a text is copied into storage kept
  // for the purpose, one per raise in progress, so only the first raises allocate.
  void RaiseEvent() override {
    if constexpr (std::is_same_v<T, std::string>) {
      typename detail::RaiseCopies::Lease copy(_raiseCopies);
      CopyCurrentValue(copy.Text());
      RaiseEvent(copy.Text());
    } else {
      T value{};
      CopyCurrentValue(value);
      RaiseEvent(value);
    }
  }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override {
    GameEventBase<T>::Load(ctx, data);
    if (const nlohmann::json* value = ctx.Find(data, "value")) ChannelValue<T>::Read(ctx, *value, _baseValue);
  }
  void Save(nlohmann::json& data) const override { ChannelValue<T>::Write(_baseValue, data["value"]); }

 protected:
  VariableBase() = default;

  bool IsKnownField(std::string_view field) const override {
    return field == "value" || GameEventBase<T>::IsKnownField(field);
  }

  // The T held by `value`; for no value, the empty T where T has one (text, references).
  // Throws TypeMismatchError otherwise.
  T RequireValue(const std::any& value) const {
    if (!value.has_value()) {
      if constexpr (AcceptsNoValue<T>) return T{};
      throw TypeMismatchError(Describe() + ": BaseValue needs a " + ValueTypeName<T>() + ", got no value");
    }
    if (const T* typed = std::any_cast<T>(&value)) return *typed;
    throw TypeMismatchError(Describe() + ": BaseValue needs a " + ValueTypeName<T>() + ", got a " +
                            platform::ClassNameOf(value.type()));
  }

  // Copies the value BaseValue reads into `out`; each kind that overrides BaseValue overrides
  // this too.
  virtual void CopyCurrentValue(T& out) const { out = _baseValue; }

  // "'Channels/Coins'", or the class name for a variable made in code.
  std::string Describe() const {
    if (!this->Id().empty()) return "variable '" + this->Id() + "'";
    return "variable of " + ValueTypeName<T>();
  }

  // The value the asset's file gives: the value of a plain variable, the initial value of a
  // run-time variable, the default of a stored variable.
  T _baseValue{};

 private:
  [[no_unique_address]] std::conditional_t<std::is_same_v<T, std::string>, detail::RaiseCopies, detail::NoRaiseCopies>
      _raiseCopies;
};

}  // namespace Tesk::Tools
