// Fuzzes the page scan that reads a damaged save file. An input is a write-ahead log and a
// database file: its first two bytes give the log's length (little-endian, cut to what
// follows), then come the log and the file. No input may crash, hang or leak the scan.
//
// Seeds: fuzz/corpus/savefile (see `make fuzz`).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/store/SaveFileSalvage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  const size_t walLength = (static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8) % (rest.size() + 1);
  const std::string_view wal = rest.substr(0, walLength);
  const std::string_view database = rest.substr(walLength);
  platform::IsValidWalHeader(wal);
  platform::SalvagedSave found = platform::SalvageSaveBytes(database, wal);
  // Every entry found is whole: its key and value are there to copy.
  size_t bytes = 0;
  for (const auto& [key, value] : found.Entries) bytes += key.size() + value.index();
  return bytes == static_cast<size_t>(-1) ? 1 : 0;
}
