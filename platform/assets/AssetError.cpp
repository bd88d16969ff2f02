/*
 * Joins source, JSON pointer and detail into one exception message and keeps the three parts
 * separately for callers.
 */
#include "platform/assets/AssetError.h"

#include <utility>

namespace platform {

// The base class is initialised first, so Format reads the strings before the member initialisers
// move them away.
AssetError::AssetError(std::string file, std::string pointer, std::string detail)
    : std::runtime_error(Format(file, pointer, detail)),
      _file(std::move(file)),
      _pointer(std::move(pointer)),
      _detail(std::move(detail)) {}

std::string AssetError::Format(const std::string& file, const std::string& pointer, const std::string& detail) {
  std::string text = file.empty() ? std::string("<unknown source>") : file;
  text += ": ";
  if (!pointer.empty()) {
    text += pointer;
    text += ": ";
  }
  text += detail;
  return text;
}

}  // namespace platform
