#pragma once
// One entry of the save store as the store and the file both see it: a value of one of three
// kinds, and the kind's number in the file's `kind` column.
#include <string>
#include <variant>

namespace platform {

// Never renumber: saved files hold these.
enum class StoredKind : int { Int = 0, Float = 1, String = 2 };

using StoredValue = std::variant<int, float, std::string>;

}  // namespace platform
