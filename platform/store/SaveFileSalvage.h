#pragma once
// Reads what entries can still be read from a damaged save file, page by page, without asking
// SQLite: a file whose header, b-tree or freelist is broken still holds most of its entries
// intact on the pages that were not hit.
//
// The scan, in order:
//   1. the page size: from the write-ahead log's header, else from the file's header, else the
//      size (of those SQLite allows) under which the most entries decode;
//   2. the pages: the file's, with the last committed version of each page in the write-ahead
//      log laid over them (frames checked by their checksums, as SQLite does);
//   3. the free pages named by the file's header, when the header is ours, are skipped: they
//      may hold entries deleted or moved long ago;
//   4. every other page that is a b-tree page of the entries' kind is read cell by cell; a
//      cell is an entry when its record is (key blob, kind 0..2, value of that kind), with the
//      parts of a long value followed over their overflow pages.
// A cell that looks like an entry but cannot be read whole counts as damaged; a page that is
// none of the known kinds (and not spoken for by an entry's overflow) counts as unreadable.
//
// Nothing here trusts the bytes: every offset, length, varint and page number is checked, and
// loops over page chains stop at a page seen before.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/StoredEntry.h"

namespace platform {

struct SalvagedSave {
  // One value per key, as found.
  std::vector<std::pair<std::string, StoredValue>> Entries;
  // Cells that looked like entries but could not be read whole.
  int DamagedEntries = 0;
  // Pages that could not be read as any kind of page the file holds.
  int UnreadablePages = 0;
  // The page size the scan settled on; 0 when the file held no whole page.
  size_t PageSize = 0;
};

// Scans `file` and the write-ahead log beside it ("<file>-wal"), when there is one. Files that
// cannot be read give an empty result.
SalvagedSave SalvageSaveFile(const std::filesystem::path& file);

// The same over bytes in memory: the database file and its write-ahead log (may be empty).
SalvagedSave SalvageSaveBytes(std::string_view database, std::string_view wal);

// True when `wal` starts with a write-ahead log header SQLite would accept (magic, version,
// page size and the header's checksum).
bool IsValidWalHeader(std::string_view wal);

}  // namespace platform
