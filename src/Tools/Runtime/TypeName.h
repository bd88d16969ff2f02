#pragma once
// Readable names of C++ classes for log lines: the full name with its namespaces
// ("Vorlen::Core::MainGameManager") and the short name without them ("MainGameManager").
#include <string>
#include <string_view>
#include <typeindex>

namespace Tesk::Tools {

std::string FullTypeName(std::type_index type);
// The part after the last "::" outside template arguments.
std::string ShortTypeName(std::string_view fullName);
std::string ShortTypeName(std::type_index type);

}  // namespace Tesk::Tools
