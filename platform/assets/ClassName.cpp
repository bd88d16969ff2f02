/*
 * Demangles a type's symbol through the C++ ABI, falling back to the raw name, and frees the
 * malloc'ed result.
 */
#include "platform/assets/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>

namespace platform {

std::string ClassNameOf(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace platform
