#include "platform/store/SaveFileSalvage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

// The file's layout, as SQLite's file format fixes it.
constexpr char kHeaderMagic[] = "SQLite format 3";  // and a NUL: 16 bytes
constexpr size_t kHeaderSize = 100;
constexpr uint32_t kApplicationId = 0x56524C4E;  // "VRLN", the store's mark
constexpr uint32_t kSchemaVersion = 1;
constexpr uint8_t kIndexInterior = 2, kTableInterior = 5, kIndexLeaf = 10, kTableLeaf = 13;
constexpr uint32_t kWalMagic = 0x377f0682;  // the low bit says the checksums are big-endian
constexpr uint32_t kWalVersion = 3007000;
constexpr size_t kWalHeaderSize = 32, kWalFrameHeaderSize = 24;
constexpr size_t kPageSizes[] = {4096, 512, 1024, 2048, 8192, 16384, 32768, 65536};

uint32_t Be16(const unsigned char* p) { return static_cast<uint32_t>(p[0]) << 8 | p[1]; }
uint32_t Be32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}
const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

bool IsPageSize(size_t size) {
  for (size_t candidate : kPageSizes)
    if (candidate == size) return true;
  return false;
}

// A varint of 1 to 9 bytes at `at`, within `end`; answers the bytes read, 0 when cut short.
size_t ReadVarint(const unsigned char* at, const unsigned char* end, uint64_t& value) {
  value = 0;
  for (size_t i = 0; i < 9; ++i) {
    if (at + i >= end) return 0;
    if (i == 8) {
      value = value << 8 | at[i];
      return 9;
    }
    value = value << 7 | (at[i] & 0x7f);
    if ((at[i] & 0x80) == 0) return i + 1;
  }
  return 0;
}

// SQLite's write-ahead log checksum over `size` bytes (a multiple of 8), continuing from `s`.
void WalChecksum(const unsigned char* data, size_t size, bool bigEndian, uint32_t s[2]) {
  auto word = [&](const unsigned char* p) {
    return bigEndian ? Be32(p)
                     : static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 |
                           static_cast<uint32_t>(p[1]) << 8 | p[0];
  };
  for (size_t i = 0; i + 8 <= size; i += 8) {
    s[0] += word(data + i) + s[1];
    s[1] += word(data + i + 4) + s[0];
  }
}

struct WalHeader {
  size_t PageSize = 0;
  bool BigEndian = false;
  uint32_t Salt[2] = {0, 0};
  uint32_t Checksum[2] = {0, 0};
};

std::optional<WalHeader> ReadWalHeader(std::string_view wal) {
  if (wal.size() < kWalHeaderSize) return std::nullopt;
  const unsigned char* p = Bytes(wal);
  const uint32_t magic = Be32(p);
  if ((magic & ~1u) != kWalMagic || Be32(p + 4) != kWalVersion) return std::nullopt;
  WalHeader header;
  header.PageSize = Be32(p + 8);
  header.BigEndian = (magic & 1u) != 0;
  if (!IsPageSize(header.PageSize)) return std::nullopt;
  uint32_t sum[2] = {0, 0};
  WalChecksum(p, 24, header.BigEndian, sum);
  if (sum[0] != Be32(p + 24) || sum[1] != Be32(p + 28)) return std::nullopt;
  header.Salt[0] = Be32(p + 16);
  header.Salt[1] = Be32(p + 20);
  header.Checksum[0] = sum[0];
  header.Checksum[1] = sum[1];
  return header;
}

// The pages of the file as SQLite would see them: the database file's, with the log's last
// committed version of each page over them. Page numbers start at 1.
class Pages {
 public:
  Pages(std::string_view database, std::string_view wal, size_t pageSize) : _database(database), _pageSize(pageSize) {
    _count = (database.size() + pageSize - 1) / pageSize;
    LayWal(wal);
  }

  size_t Count() const { return _count; }
  size_t PageSize() const { return _pageSize; }
  // The page's bytes; shorter than the page size for a file cut short, empty past its end.
  std::string_view Page(size_t number) const {
    if (number == 0 || number > _count) return {};
    if (auto it = _fromWal.find(number); it != _fromWal.end()) return it->second;
    const size_t start = (number - 1) * _pageSize;
    if (start >= _database.size()) return {};
    return _database.substr(start, _pageSize);
  }

 private:
  void LayWal(std::string_view wal) {
    std::optional<WalHeader> header = ReadWalHeader(wal);
    if (!header || header->PageSize != _pageSize) return;
    uint32_t sum[2] = {header->Checksum[0], header->Checksum[1]};
    std::unordered_map<size_t, std::string_view> pending;
    const size_t frameSize = kWalFrameHeaderSize + _pageSize;
    // A commit names the database's size in pages; no sound one names more pages than the file
    // and the log could hold between them.
    const size_t mostPages = _count + wal.size() / frameSize;
    for (size_t at = kWalHeaderSize; at + frameSize <= wal.size(); at += frameSize) {
      const unsigned char* frame = Bytes(wal) + at;
      const uint32_t page = Be32(frame);
      if (page == 0 || Be32(frame + 8) != header->Salt[0] || Be32(frame + 12) != header->Salt[1]) break;
      uint32_t next[2] = {sum[0], sum[1]};
      WalChecksum(frame, 8, header->BigEndian, next);
      WalChecksum(frame + kWalFrameHeaderSize, _pageSize, header->BigEndian, next);
      if (next[0] != Be32(frame + 16) || next[1] != Be32(frame + 20)) break;
      sum[0] = next[0];
      sum[1] = next[1];
      pending[page] = wal.substr(at + kWalFrameHeaderSize, _pageSize);
      // A commit frame carries the size of the database after its transaction; frames after the
      // last commit belong to a transaction that never finished and are left out.
      if (const uint32_t size = Be32(frame + 4); size != 0) {
        for (auto& [number, bytes] : pending) _fromWal[number] = bytes;
        pending.clear();
        _count = std::min<size_t>(size, mostPages);
      }
    }
  }

  std::string_view _database;
  size_t _pageSize;
  size_t _count = 0;
  std::unordered_map<size_t, std::string_view> _fromWal;
};

// What the header page says, when it is there.
struct Header {
  bool Present = false;  // the magic is there
  bool Ours = false;     // and the store's mark and schema version
  bool Newer = false;    // the store's mark with a later schema version
  size_t PageSize = 0;   // 0 when the field is not a page size
  size_t Reserved = 0;
  uint32_t FreelistTrunk = 0;
  uint32_t FreelistCount = 0;
  uint32_t PageCount = 0;  // the database's size in pages, when the header's own check holds
};

Header ReadHeader(std::string_view page) {
  Header header;
  if (page.size() < kHeaderSize || std::memcmp(page.data(), kHeaderMagic, 16) != 0) return header;
  const unsigned char* p = Bytes(page);
  header.Present = true;
  const uint32_t size = Be16(p + 16);
  header.PageSize = size == 1 ? 65536 : size;
  if (!IsPageSize(header.PageSize)) header.PageSize = 0;
  header.Reserved = p[20];
  header.FreelistTrunk = Be32(p + 32);
  header.FreelistCount = Be32(p + 36);
  // The size field counts only when the change counter and the version-valid-for number agree.
  if (Be32(p + 24) == Be32(p + 92)) header.PageCount = Be32(p + 28);
  const uint32_t application = Be32(p + 68), version = Be32(p + 60);
  header.Ours = application == kApplicationId && version == kSchemaVersion;
  header.Newer = application == kApplicationId && version > kSchemaVersion;
  return header;
}

class Scan {
 public:
  Scan(const Pages& pages, const Header& header) : _pages(pages), _header(header) {
    _usable = pages.PageSize() - (header.Ours && header.Reserved < pages.PageSize() / 2 ? header.Reserved : 0);
  }

  SalvagedSave Run() {
    MarkFreePages();
    // Overflow pages are only known once the cells naming them are read, so pages that are not
    // b-tree pages are judged after every b-tree page has been read.
    std::vector<size_t> others;
    for (size_t number = 1; number <= _pages.Count(); ++number) {
      if (_free.count(number) != 0) continue;
      if (!ReadBtreePage(number)) others.push_back(number);
    }
    for (size_t number : others)
      if (_overflow.count(number) == 0) ++_result.UnreadablePages;
    // Pages the file should have but does not: it was cut short.
    if (_header.Ours && _header.PageCount > _pages.Count())
      _result.UnreadablePages += static_cast<int>(std::min<size_t>(_header.PageCount - _pages.Count(), 1u << 24));
    _result.PageSize = _pages.PageSize();
    return std::move(_result);
  }

 private:
  // Free pages are trusted only from a header that is the store's own: a stranger's header
  // would name pages of ours as free.
  void MarkFreePages() {
    if (!_header.Ours) return;
    std::unordered_set<size_t> trunks;
    uint32_t trunk = _header.FreelistTrunk;
    while (trunk != 0 && trunk <= _pages.Count() && trunks.insert(trunk).second) {
      _free.insert(trunk);
      std::string_view page = _pages.Page(trunk);
      if (page.size() < 8) break;
      const unsigned char* p = Bytes(page);
      const uint32_t leaves = Be32(p + 4);
      for (size_t i = 0; i < leaves && 8 + 4 * i + 4 <= page.size(); ++i) _free.insert(Be32(p + 8 + 4 * i));
      trunk = Be32(p);
    }
  }

  // Reads a b-tree page's cells when it is one; false when the page is no b-tree page.
  bool ReadBtreePage(size_t number) {
    std::string_view page = _pages.Page(number);
    const size_t start = number == 1 ? kHeaderSize : 0;
    if (page.size() < start + 8) return false;
    const unsigned char* p = Bytes(page) + start;
    const uint8_t type = p[0];
    // The schema table lives in table pages; the entries, a table without row ids, in index pages.
    if (type == kTableLeaf || type == kTableInterior) return true;
    if (type != kIndexLeaf && type != kIndexInterior) return false;
    const size_t headerSize = type == kIndexInterior ? 12 : 8;
    const size_t cells = Be16(p + 3);
    const size_t pointers = start + headerSize;
    const size_t limit = std::min(page.size(), _usable);
    if (pointers + 2 * cells > limit) return false;  // a cell count no page could hold
    for (size_t i = 0; i < cells; ++i) {
      const size_t offset = Be16(Bytes(page) + pointers + 2 * i);
      if (offset < pointers + 2 * cells || offset >= limit) {
        ++_result.DamagedEntries;
        continue;
      }
      ReadCell(page.substr(0, limit), offset, type == kIndexInterior);
    }
    return true;
  }

  void ReadCell(std::string_view page, size_t offset, bool interior) {
    const unsigned char* at = Bytes(page) + offset;
    const unsigned char* end = Bytes(page) + page.size();
    if (interior) {
      if (end - at < 4) return Damaged();
      at += 4;
    }
    uint64_t payloadSize = 0;
    const size_t n = ReadVarint(at, end, payloadSize);
    if (n == 0) return Damaged();
    at += n;
    // The largest payload a page of this size keeps in place; the rest goes to overflow pages.
    const size_t usable = _usable;
    const size_t maxLocal = (usable - 12) * 64 / 255 - 23;
    const size_t minLocal = (usable - 12) * 32 / 255 - 23;
    if (payloadSize > std::numeric_limits<uint32_t>::max()) return Damaged();
    size_t local = payloadSize;
    if (payloadSize > maxLocal) {
      const size_t k = minLocal + (payloadSize - minLocal) % (usable - 4);
      local = k <= maxLocal ? k : minLocal;
    }
    if (static_cast<size_t>(end - at) < local + (local < payloadSize ? 4 : 0)) return Damaged();
    std::string payload(reinterpret_cast<const char*>(at), local);
    if (local < payloadSize) {
      uint32_t next = Be32(at + local);
      std::vector<size_t> chain;
      std::unordered_set<size_t> seen;
      while (payload.size() < payloadSize) {
        if (next == 0 || next > _pages.Count() || !seen.insert(next).second) return Damaged();
        std::string_view page = _pages.Page(next);
        if (page.size() < 4 || page.size() < std::min(usable, 4 + (payloadSize - payload.size()))) return Damaged();
        const size_t take = std::min(payloadSize - payload.size(), usable - 4);
        payload.append(page.substr(4, take));
        chain.push_back(next);
        next = Be32(Bytes(page));
      }
      _overflow.insert(chain.begin(), chain.end());
    }
    ReadRecord(payload);
  }

  void Damaged() { ++_result.DamagedEntries; }

  // A record (key, kind, value) of the entries table; other records are not entries and are
  // passed over without a count.
  void ReadRecord(std::string_view record) {
    const unsigned char* begin = Bytes(record);
    const unsigned char* end = begin + record.size();
    uint64_t headerSize = 0;
    size_t n = ReadVarint(begin, end, headerSize);
    if (n == 0 || headerSize < n || headerSize > record.size()) return Damaged();
    uint64_t types[3];
    const unsigned char* at = begin + n;
    const unsigned char* headerEnd = begin + headerSize;
    size_t columns = 0;
    while (at < headerEnd) {
      uint64_t type = 0;
      n = ReadVarint(at, headerEnd, type);
      if (n == 0) return Damaged();
      at += n;
      if (columns < 3) types[columns] = type;
      ++columns;
    }
    // The key comes first and is always a blob; anything else is some other table's record.
    if (columns != 3 || types[0] < 12 || types[0] % 2 != 0) return;
    const unsigned char* body = headerEnd;
    auto width = [](uint64_t type) -> uint64_t {
      static constexpr uint64_t kWidths[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0, 0, 0};
      return type < 12 ? kWidths[type] : (type - 12) / 2;
    };
    uint64_t bodySize = 0;
    for (uint64_t type : types) {
      if (type == 10 || type == 11) return Damaged();
      bodySize += width(type);
    }
    if (bodySize != static_cast<uint64_t>(end - body)) return Damaged();

    std::string key(reinterpret_cast<const char*>(body), width(types[0]));
    const unsigned char* field = body + width(types[0]);
    std::optional<int64_t> kind = Integer(types[1], field);
    field += width(types[1]);
    std::optional<StoredValue> value;
    if (kind == static_cast<int64_t>(StoredKind::Int)) {
      std::optional<int64_t> number = Integer(types[2], field);
      if (number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max())
        value = static_cast<int>(*number);
    } else if (kind == static_cast<int64_t>(StoredKind::Float)) {
      if (types[2] == 7) {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | field[i];
        double real = 0;
        std::memcpy(&real, &bits, sizeof real);
        value = static_cast<float>(real);
      } else if (types[2] == 0) {
        value = std::numeric_limits<float>::quiet_NaN();  // how the store keeps a NaN
      }
    } else if (kind == static_cast<int64_t>(StoredKind::String)) {
      if (types[2] >= 12 && types[2] % 2 == 0) value = std::string(reinterpret_cast<const char*>(field), width(types[2]));
    }
    if (!value) return Damaged();
    // In a sound tree a key is in one cell only; a second one is a damaged page's leftover.
    if (!_keys.insert(key).second) return;
    _result.Entries.emplace_back(std::move(key), std::move(*value));
  }

  static std::optional<int64_t> Integer(uint64_t type, const unsigned char* at) {
    if (type == 8) return 0;
    if (type == 9) return 1;
    if (type < 1 || type > 6) return std::nullopt;
    static constexpr int kBytes[] = {0, 1, 2, 3, 4, 6, 8};
    uint64_t bits = at[0] & 0x80 ? ~uint64_t{0} : 0;
    for (int i = 0; i < kBytes[type]; ++i) bits = bits << 8 | at[i];
    return static_cast<int64_t>(bits);
  }

  const Pages& _pages;
  const Header& _header;
  size_t _usable = 0;
  std::unordered_set<size_t> _free;
  std::unordered_set<size_t> _overflow;
  std::unordered_set<std::string> _keys;
  SalvagedSave _result;
};

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

bool IsValidWalHeader(std::string_view wal) { return ReadWalHeader(wal).has_value(); }

SalvagedSave SalvageSaveBytes(std::string_view database, std::string_view wal) {
  // The size the file names comes first: when entries decode under it, it is the file's own.
  // Otherwise every size is tried and the one that reads the most entries wins.
  std::vector<size_t> sizes;
  if (auto walHeader = ReadWalHeader(wal)) sizes.push_back(walHeader->PageSize);
  else if (Header header = ReadHeader(database); header.PageSize != 0) sizes.push_back(header.PageSize);
  const bool named = !sizes.empty();
  for (size_t size : kPageSizes)
    if (sizes.empty() || size != sizes.front()) sizes.push_back(size);

  SalvagedSave best;
  for (size_t i = 0; i < sizes.size(); ++i) {
    Pages pages(database, wal, sizes[i]);
    if (pages.Count() == 0) continue;
    Header header = ReadHeader(pages.Page(1));
    // A save of a later version of the game is not ours to interpret.
    if (header.Newer) return SalvagedSave{};
    SalvagedSave found = Scan(pages, header).Run();
    if (best.PageSize == 0 || found.Entries.size() > best.Entries.size()) best = std::move(found);
    if (i == 0 && named && !best.Entries.empty()) break;
  }
  return best;
}

SalvagedSave SalvageSaveFile(const std::filesystem::path& file) {
  const std::string database = ReadWhole(file);
  const std::string wal = ReadWhole(std::filesystem::path(file.native() + "-wal"));
  return SalvageSaveBytes(database, wal);
}

}  // namespace platform
