#pragma once
// The untyped view of anything that holds a shared value: its type and the value as std::any.
// Setting BaseValue is the silent way to change a value (no listener is called).
#include <any>
#include <stdexcept>
#include <string>
#include <typeindex>

namespace Tesk::Tools {

// A BaseValue set with a value of another type than the variable's, or with no value where the
// type has no empty value. The variable is left as it was.
class TypeMismatchError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class IVariable {
 public:
  virtual ~IVariable() = default;

  virtual std::type_index Type() const = 0;
  virtual std::any BaseValue() const = 0;
  // Throws TypeMismatchError when `value` does not hold the variable's type.
  virtual void SetBaseValue(const std::any& value) = 0;
};

}  // namespace Tesk::Tools
