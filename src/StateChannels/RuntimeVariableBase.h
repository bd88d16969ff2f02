#pragma once
// A run-time variable: a variable whose working value lives only in memory. The value in its
// file is the initial value; each time the asset's data is loaded, the working value is reset to
// it (without calling any listener), and nothing the game sets is ever written back. While the
// asset stays loaded, the working value keeps what was last set, across scene changes too.
//
// Every accessor, BaseValue included, reads and writes the working value; no public operation
// reaches the initial value.
#include "StateChannels/VariableBase.h"

namespace Tesk::Tools {

template <class T>
class RuntimeVariableBase : public VariableBase<T> {
 public:
  T Value() const override { return _runtimeValue; }
  void SetValue(T value) override {
    _runtimeValue = value;
    this->RaiseEvent(value);
  }

  std::any BaseValue() const override { return _runtimeValue; }
  void SetBaseValue(const std::any& value) override { _runtimeValue = this->RequireValue(value); }

  void OnAfterLoad() override { Deserialize(); }
  void OnBeforeSave() override { Serialize(); }

 protected:
  RuntimeVariableBase() = default;

  // Resets the working value to the initial value.
  virtual void Deserialize() { _runtimeValue = this->_baseValue; }
  // The working value is never saved.
  virtual void Serialize() {}

  void CopyCurrentValue(T& out) const override { out = _runtimeValue; }

  T _runtimeValue{};
};

}  // namespace Tesk::Tools
