#pragma once
// A stored variable: a variable whose value lives in the persistent key-value store under the
// key its asset names. The value in its file is the default answered while the store has nothing
// under the key. Every read asks the store and every set writes it at once; nothing is cached in
// the asset, so two assets with the same key share one value (each with its own default while
// the key is absent). The store commits and syncs each write before it returns, so a set value
// survives a crash or a kill.
//
// File: {"type": "StoredVariableInt", "key": "Gold", "value": 0}. The key is required and must
// not be empty: the load fails with the file and the field otherwise.
//
// A write that the store cannot commit (it logs why, for example a full disk) changes nothing,
// so no listener is told of a value that the store does not hold.
#include <nlohmann/json.hpp>

#include <string>

#include "StateChannels/VariableBase.h"
#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Tools {

template <class T>
class StoredVariableBase : public VariableBase<T> {
 public:
  const std::string& Key() const { return _key; }

  // One store read per call; an absent key answers the asset's value and stays absent.
  T Value() const override { return GetStored(); }
  // Writes v under the key, then raises with v itself (the store is not read back).
  void SetValue(T value) override {
    if (SetStored(value)) this->RaiseEvent(value);
  }

  std::any BaseValue() const override { return GetStored(); }
  // Writes the store without raising; a value of another type writes nothing.
  void SetBaseValue(const std::any& value) override { SetStored(this->RequireValue(value)); }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override {
    VariableBase<T>::Load(ctx, data);
    _key = ctx.String(data, "key");
    if (_key.empty())
      ctx.Fail(*ctx.Find(data, "key"), "the key of a stored variable must not be empty (it names the entry of the save store)");
  }
  void Save(nlohmann::json& data) const override {
    VariableBase<T>::Save(data);
    data["key"] = _key;
  }

 protected:
  StoredVariableBase() = default;

  bool IsKnownField(std::string_view field) const override {
    return field == "key" || VariableBase<T>::IsKnownField(field);
  }

  // The store's entry under the key, with the asset's value as the default.
  virtual T GetStored() const = 0;
  // Writes the entry; false when the store could not commit it.
  virtual bool SetStored(const T& value) = 0;

  // An untyped raise reads the store, as BaseValue does.
  void CopyCurrentValue(T& out) const override { out = GetStored(); }

  std::string _key;
};

}  // namespace Tesk::Tools
