#pragma once
// The one error type of asset and record loading. Its message names the file, the JSON pointer
// of the bad value and what was expected, so a bad file can be fixed from the message alone:
//
//   assets/Items/Sword.json: /cooldown: expected a number, got string
//
// The pointer is left out when the fault is the file as a whole (missing, unparsable).
#include <stdexcept>
#include <string>

namespace platform {

class AssetError : public std::runtime_error {
 public:
  AssetError(std::string file, std::string pointer, std::string detail);

  // The file (or in-memory source) the bad value came from.
  const std::string& File() const { return _file; }
  // RFC 6901 pointer of the bad value inside the file; empty for the whole document.
  const std::string& Pointer() const { return _pointer; }
  // What was wrong, without the file and pointer.
  const std::string& Detail() const { return _detail; }

  static std::string Format(const std::string& file, const std::string& pointer, const std::string& detail);

 private:
  std::string _file;
  std::string _pointer;
  std::string _detail;
};

}  // namespace platform
