/*
 * Takes the full name from the platform and shortens it by scanning for the last "::" outside
 * brackets.
 */
#include "Tools/Runtime/TypeName.h"

#include "platform/assets/ClassName.h"

namespace Tesk::Tools {

std::string FullTypeName(std::type_index type) { return platform::ClassNameOf(type); }

std::string ShortTypeName(std::string_view fullName) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < fullName.size(); ++i) {
    const char c = fullName[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
      // For "A::B<C::D>" start becomes 3 and stays there, as the second "::" is at depth 1,
      // leaving "B<C::D>".
      start = i + 2;
      ++i;
    }
  }
  return std::string(fullName.substr(start));
}

std::string ShortTypeName(std::type_index type) { return ShortTypeName(FullTypeName(type)); }

}  // namespace Tesk::Tools
