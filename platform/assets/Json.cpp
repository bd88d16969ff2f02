/*
 * Turns JSON text into a document and its values into C++ types, raising an AssetError when input
 * is refused. ParseJson checks structure while parsing, keeping one frame per open container so a
 * fault can be located before the document exists. After that, JsonReader finds a field and hands
 * its value to a codec, which leans on the number helpers in detail and reports through Fail. Fail
 * searches the document for the value's address, so lookups pass references and never copies.
 * Codecs assign their output only after the checks pass, and the write functions produce forms
 * that the matching Read understands.
 */
#include "platform/assets/Json.h"

#include <cmath>
#include <set>
#include <stdexcept>

namespace platform {
namespace {

// Depth-first search for the value at `target`, building its pointer in `path`. Only errors
// call it, so the cost of a walk over the document is paid once, on the way out. The walk keeps
// its own stack, so no document, however deep, can overflow the call stack.
bool Locate(const nlohmann::json& root, const nlohmann::json* target, std::string& path) {
  // The root's pointer is the empty string, so a match here leaves `path` untouched.
  if (&root == target) return true;
  struct Level {
    const nlohmann::json* Node;
    nlohmann::json::const_iterator Next;
    size_t Index = 0;
    // Length of `path` up to and including this container's own token. Cutting back to it removes
    // whatever the previous child appended.
    size_t PathLength;
  };
  std::vector<Level> stack;
  if (root.is_structured()) stack.push_back({&root, root.cbegin(), 0, path.size()});
  while (!stack.empty()) {
    Level& level = stack.back();
    // An exhausted container restores its own prefix before it is popped, so a search that finds
    // nothing leaves `path` as it was passed in.
    if (level.Next == level.Node->cend()) {
      path.resize(level.PathLength);
      stack.pop_back();
      continue;
    }
    const nlohmann::json& child = *level.Next;
    path.resize(level.PathLength);
    if (level.Node->is_object())
      AppendPointerToken(path, level.Next.key());
    else
      AppendPointerToken(path, std::to_string(level.Index));
    // Both counters advance before the push below, because push_back may reallocate the stack and
    // leave `level` dangling. `child` stays valid, as it refers into the document. The key has to
    // be read before the iterator moves on.
    ++level.Next;
    ++level.Index;
    // Identity is by address, not by equality: in [1, 1] the two elements are different targets.
    if (&child == target) return true;
    if (child.is_structured() && !child.empty()) stack.push_back({&child, child.cbegin(), 0, path.size()});
  }
  return false;
}

// Tracks where the parser is, to name a repeated key by its pointer.
struct ParseFrame {
  bool IsArray = false;
  // Index of the element last started; -1 until the first one, so that element becomes 0.
  long Index = -1;
  std::string Key;
  // Keys seen so far in this object only; the same key in a nested or sibling object belongs to
  // another frame and is no duplicate.
  std::set<std::string> Keys;
};

// Joins the current position of each open container, outermost first. For {"a": [{"b": 1, "b":
// 2}]} the frames at the second "b" hold key a, index 0 and key b, giving "/a/0/b".
std::string FramesPointer(const std::vector<ParseFrame>& frames) {
  std::string pointer;
  for (const auto& frame : frames) AppendPointerToken(pointer, frame.IsArray ? std::to_string(frame.Index) : frame.Key);
  return pointer;
}

// The pointer of the value the parser is reading now, before it is handed over: the key just
// read in an object, the next index in an array.
std::string PendingPointer(std::vector<ParseFrame> frames) {
  // An array's index moves only when an element's event arrives, and a value that failed to parse
  // never sent one. In [1, 1e999] the index is still 0, so the step gives "/1". The frames are
  // taken by value so the caller's stay unchanged.
  if (!frames.empty() && frames.back().IsArray) ++frames.back().Index;
  return FramesPointer(frames);
}

// The finite test is needed because infinity equals its own floor.
bool IsWhole(double value) { return std::isfinite(value) && std::floor(value) == value; }

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts '#' plus six or eight hex digits and leaves `out` alone on failure. "#FF8000" fills
// channels 0 to 2 with 255, 128 and 0, while the fourth keeps its preset 255, so a colour without
// alpha is opaque.
bool ParseHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  uint8_t channels[4] = {0, 0, 0, 255};
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return false;
    channels[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = Color::FromRgba8(channels[0], channels[1], channels[2], channels[3]);
  return true;
}

// Reads a fixed-size numeric array ([x, y] ...) of `min`..`max` elements into `values`.
size_t ReadNumberArray(const JsonReader& r, const nlohmann::json& v, size_t min, size_t max, float* values,
                       std::string_view expected) {
  if (!v.is_array() || v.size() < min || v.size() > max)
    r.Fail(v, "expected " + std::string(expected) + ", " + DescribeJsonValue(v));
  // `values` must have room for `max` floats; the size check above keeps the loop inside it. Slots
  // past the array's length keep what the caller put there, which is how optional components get
  // their defaults. A bad element fails at its own pointer, not the array's.
  for (size_t i = 0; i < v.size(); ++i) values[i] = static_cast<float>(detail::ReadNumber(r, v[i], std::numeric_limits<float>::max()));
  return v.size();
}

}  // namespace

// Escapes character by character, so an inserted "~" is not escaped again: "a/b~c" becomes
// "/a~1b~0c". An empty token still adds "/", which keeps an empty key distinct from the whole
// document.
void AppendPointerToken(std::string& pointer, std::string_view token) {
  pointer += '/';
  for (char c : token) {
    if (c == '~')
      pointer += "~0";
    else if (c == '/')
      pointer += "~1";
    else
      pointer += c;
  }
}

std::string DescribeJsonValue(const nlohmann::json& value) {
  if (value.is_number()) return "got " + value.dump();
  return std::string("got ") + value.type_name();
}

// `track` runs during the parse and sees each container, key and scalar in text order. An
// AssetError it throws is not one of the library's exceptions, so it passes both catch clauses
// unchanged.
nlohmann::json ParseJson(std::string_view text, const std::string& source) {
  using Event = nlohmann::json::parse_event_t;
  std::vector<ParseFrame> frames;
  std::optional<std::pair<std::string, std::string>> duplicate;  // pointer, key
  auto track = [&](int, Event event, nlohmann::json& parsed) {
    switch (event) {
      case Event::object_start:
      case Event::array_start:
      case Event::value:
        // Counting the element comes before the depth check, so that error names the container
        // being opened and not its predecessor. The root has no parent frame to count in.
        if (!frames.empty() && frames.back().IsArray) ++frames.back().Index;
        // The frames are the containers already open: the 512th level is accepted and the 513th
        // refused. Scalars add no level.
        if (event != Event::value && frames.size() >= kMaxJsonDepth)
          throw AssetError(source, FramesPointer(frames),
                           "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        if (event == Event::object_start) frames.push_back(ParseFrame{});
        if (event == Event::array_start) frames.push_back(ParseFrame{true, -1, {}, {}});
        break;
      case Event::key: {
        ParseFrame& frame = frames.back();
        frame.Key = parsed.get<std::string>();
        // The key is stored in the frame first, so the pointer ends in the repeated key. Only the
        // first duplicate is kept, and it is reported after the parse, so a syntax error further
        // on takes precedence.
        if (!frame.Keys.insert(frame.Key).second && !duplicate) duplicate.emplace(FramesPointer(frames), frame.Key);
        break;
      }
      case Event::object_end:
      case Event::array_end:
        // The parent frame still holds the key or index of the container just closed; its next key
        // or element replaces it.
        frames.pop_back();
        break;
    }
    // Returning false would make the parser drop the value from the document.
    return true;
  };
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text.begin(), text.end(), track);
  } catch (const nlohmann::json::parse_error& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix; the rest names line and column.
    std::string detail = e.what();
    // The rfind from position 0 is a starts-with test, so a message without the prefix is kept
    // whole.
    if (auto end = detail.find("] "); detail.rfind("[json.exception", 0) == 0 && end != std::string::npos)
      detail.erase(0, end + 2);
    throw AssetError(source, "", detail);
  } catch (const nlohmann::json::exception& e) {
    // Any other failure of the parser (a number too large for a double: "1e999") belongs to
    // the value it was reading.
    std::string detail = e.what();
    if (auto end = detail.find("] "); detail.rfind("[json.exception", 0) == 0 && end != std::string::npos)
      detail.erase(0, end + 2);
    throw AssetError(source, PendingPointer(frames), detail);
  }
  if (duplicate) throw AssetError(source, duplicate->first, "duplicate key '" + duplicate->second + "'");
  return document;
}

JsonReader::JsonReader(const nlohmann::json& document, std::string source)
    : _document(document), _source(std::move(source)) {}

std::string JsonReader::PointerOf(const nlohmann::json& value) const {
  std::string path;
  // A value from outside the document (a copy) cannot be placed; its errors then name only
  // the field, relative to wherever the copy came from.
  if (!Locate(_document, &value, path)) return "";
  return path;
}

void JsonReader::Fail(const nlohmann::json& at, std::string_view what) const {
  throw AssetError(_source, PointerOf(at), std::string(what));
}

// Builds the pointer from the object plus the field name, because an absent field has no address
// to search for.
void JsonReader::FailField(const nlohmann::json& object, std::string_view field, std::string_view what) const {
  std::string pointer = PointerOf(object);
  AppendPointerToken(pointer, field);
  throw AssetError(_source, pointer, std::string(what));
}

// A field holding null is present and gives a non-null pointer; only an absent key gives nullptr.
// The result points into the document, so it can be passed to Fail.
const nlohmann::json* JsonReader::Find(const nlohmann::json& object, std::string_view field) const {
  if (!object.is_object()) Fail(object, "expected an object, " + DescribeJsonValue(object));
  auto it = object.find(field);
  return it == object.end() ? nullptr : &*it;
}

const nlohmann::json& JsonReader::Array(const nlohmann::json& object, std::string_view field) const {
  const nlohmann::json* value = Find(object, field);
  if (value == nullptr) FailField(object, field, "missing (expected an array)");
  if (!value->is_array()) Fail(*value, "expected an array, " + DescribeJsonValue(*value));
  return *value;
}

const nlohmann::json& JsonReader::Object(const nlohmann::json& object, std::string_view field) const {
  const nlohmann::json* value = Find(object, field);
  if (value == nullptr) FailField(object, field, "missing (expected an object)");
  if (!value->is_object()) Fail(*value, "expected an object, " + DescribeJsonValue(*value));
  return *value;
}

const nlohmann::json& JsonReader::OptionalArray(const nlohmann::json& object, std::string_view field) const {
  // Static, so the returned reference outlives the call. It lies outside the document, so
  // PointerOf cannot place it. Only an absent field gets it; an explicit null fails as a wrong
  // type.
  static const nlohmann::json empty = nlohmann::json::array();
  const nlohmann::json* value = Find(object, field);
  if (value == nullptr) return empty;
  if (!value->is_array()) Fail(*value, "expected an array, " + DescribeJsonValue(*value));
  return *value;
}

Asset* JsonReader::ResolveAssetValue(const nlohmann::json& value) const {
  if (!value.is_string()) Fail(value, "expected an asset id, " + DescribeJsonValue(value));
  return ResolveAsset(value.get_ref<const std::string&>(), value);
}

// Fail does not return, so no asset pointer is needed here. AssetLoadContext overrides this.
Asset* JsonReader::ResolveAsset(std::string_view id, const nlohmann::json& at) const {
  Fail(at, "reference to asset '" + std::string(id) + "' read outside an asset load");
}

std::string JsonReader::DescribeAssetType(std::type_index type) const { return ClassNameOf(type); }

// Null is written as JSON null, which RefValue reads back as nullptr.
void JsonWriter::WriteAsset(const Asset* asset, nlohmann::json& out) {
  if (asset == nullptr) {
    out = nullptr;
    return;
  }
  if (asset->Id().empty())
    throw std::logic_error("an asset of class " + ClassNameOf(typeid(*asset)) + " made in code has no id to write");
  out = asset->Id();
}

namespace detail {

// `hi` must not be negative, as it is cast to unsigned below, and `lo` must not be above zero, as
// the unsigned branch tests only the upper bound. The limits of a signed type meet both.
int64_t ReadSignedInteger(const JsonReader& r, const nlohmann::json& v, int64_t lo, int64_t hi) {
  const std::string range = " from " + std::to_string(lo) + " to " + std::to_string(hi);
  // is_number_integer is also true for unsigned storage, which the parser uses for integers
  // without a minus sign, hence the second test.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    const int64_t value = v.get<int64_t>();
    if (value < lo || value > hi) r.Fail(v, "expected an integer" + range + ", " + DescribeJsonValue(v));
    return value;
  }
  if (v.is_number_unsigned()) {
    const uint64_t value = v.get<uint64_t>();
    if (value > static_cast<uint64_t>(hi)) r.Fail(v, "expected an integer" + range + ", " + DescribeJsonValue(v));
    return static_cast<int64_t>(value);
  }
  if (v.is_number_float()) {
    // Numbers written with a fraction or exponent arrive as doubles: 3.0 and 1e3 are accepted, 3.5
    // is not. The range appears in the error only for whole numbers, where size is the problem.
    const double value = v.get<double>();
    // The bounds as doubles: hi of int64 rounds up to 2^63, which is itself out of range.
    if (!IsWhole(value) || value < static_cast<double>(lo) || value >= static_cast<double>(hi) + 1.0)
      r.Fail(v, "expected an integer" + (IsWhole(value) ? range : std::string()) + ", " + DescribeJsonValue(v));
    // The bounds check must come first, since converting an out-of-range double to an integer is
    // undefined behaviour.
    return static_cast<int64_t>(value);
  }
  r.Fail(v, "expected an integer, " + DescribeJsonValue(v));
}

uint64_t ReadUnsignedInteger(const JsonReader& r, const nlohmann::json& v, uint64_t hi) {
  const std::string range = " from 0 to " + std::to_string(hi);
  if (v.is_number_unsigned()) {
    const uint64_t value = v.get<uint64_t>();
    if (value > hi) r.Fail(v, "expected an integer" + range + ", " + DescribeJsonValue(v));
    return value;
  }
  // Unsigned storage was handled above, so in a parsed document this is a number written with a
  // minus sign.
  if (v.is_number_integer()) r.Fail(v, "expected an integer" + range + ", " + DescribeJsonValue(v));
  if (v.is_number_float()) {
    const double value = v.get<double>();
    // For a uint8_t the upper test is value >= 256.0. For a uint64_t, `hi` as a double rounds up
    // to 2^64, and adding 1 does not change it, so 2^64 itself is refused.
    if (!IsWhole(value) || value < 0 || value >= static_cast<double>(hi) + 1.0)
      r.Fail(v, "expected an integer" + (IsWhole(value) ? range : std::string()) + ", " + DescribeJsonValue(v));
    return static_cast<uint64_t>(value);
  }
  r.Fail(v, "expected an integer, " + DescribeJsonValue(v));
}

// Integers are accepted and converted. `limit` applies to the magnitude, so -1e39 is refused for a
// float just as 1e39 is.
double ReadNumber(const JsonReader& r, const nlohmann::json& v, double limit) {
  if (!v.is_number()) r.Fail(v, "expected a number, " + DescribeJsonValue(v));
  const double value = v.get<double>();
  // A finite number too large for the member would turn into infinity.
  if (std::fabs(value) > limit) r.Fail(v, "expected a number within the range of its field, " + DescribeJsonValue(v));
  return value;
}

}  // namespace detail

void JsonCodec<bool>::Read(const JsonReader& r, const nlohmann::json& v, bool& out) {
  if (!v.is_boolean()) r.Fail(v, "expected a boolean, " + DescribeJsonValue(v));
  out = v.get<bool>();
}

void JsonCodec<std::string>::Read(const JsonReader& r, const nlohmann::json& v, std::string& out) {
  if (!v.is_string()) r.Fail(v, "expected a string, " + DescribeJsonValue(v));
  out = v.get_ref<const std::string&>();
}

void JsonCodec<Vec2>::Read(const JsonReader& r, const nlohmann::json& v, Vec2& out) {
  if (v.is_object()) {
    // Both fields are required in the object form; a missing one fails at its own pointer.
    out = {r.Float(v, "x"), r.Float(v, "y")};
    return;
  }
  float values[2];
  ReadNumberArray(r, v, 2, 2, values, Expected);
  out = {values[0], values[1]};
}

void JsonCodec<Vec2>::Write(JsonWriter&, Vec2 value, nlohmann::json& out) { out = {value.x, value.y}; }

void JsonCodec<Vec2Int>::Read(const JsonReader& r, const nlohmann::json& v, Vec2Int& out) {
  if (!v.is_array() || v.size() != 2) r.Fail(v, "expected " + std::string(Expected) + ", " + DescribeJsonValue(v));
  // Elements go through the integer codec, so [1.0, 2] is accepted and [1.5, 2] fails at the first
  // element.
  out = {r.As<int>(v[0]), r.As<int>(v[1])};
}

void JsonCodec<Vec2Int>::Write(JsonWriter&, Vec2Int value, nlohmann::json& out) { out = {value.x, value.y}; }

void JsonCodec<Vec3>::Read(const JsonReader& r, const nlohmann::json& v, Vec3& out) {
  // The preset zero becomes z when the file gives only [x, y].
  float values[3] = {0, 0, 0};
  ReadNumberArray(r, v, 2, 3, values, Expected);
  out = {values[0], values[1], values[2]};
}

void JsonCodec<Vec3>::Write(JsonWriter&, Vec3 value, nlohmann::json& out) { out = {value.x, value.y, value.z}; }

void JsonCodec<Color>::Read(const JsonReader& r, const nlohmann::json& v, Color& out) {
  if (v.is_string()) {
    // The failure quotes the text itself, because DescribeJsonValue would say only "got string".
    if (!ParseHexColor(v.get_ref<const std::string&>(), out))
      r.Fail(v, "expected " + std::string(Expected) + ", got string \"" + v.get_ref<const std::string&>() + "\"");
    return;
  }
  // Alpha is preset to 1, so a three-component array is opaque.
  float values[4] = {0, 0, 0, 1};
  ReadNumberArray(r, v, 3, 4, values, Expected);
  // 0-255 components in an array are a common slip; reading them as-is would give a white-out.
  for (size_t i = 0; i < v.size(); ++i)
    if (values[i] < 0.f || values[i] > 1.f)
      r.Fail(v[i], "expected a colour component from 0 to 1 (write 0-255 colours as \"#RRGGBB\"), " +
                       DescribeJsonValue(v[i]));
  out = {values[0], values[1], values[2], values[3]};
}

void JsonCodec<Color>::Write(JsonWriter&, Color value, nlohmann::json& out) {
  // Clamping comes before the conversion so the rounded result fits a byte; 0.5 gives 127.5, which
  // lround takes to 128.
  auto to8 = [](float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.f, 1.f) * 255.f)); };
  const uint8_t r = to8(value.r), g = to8(value.g), b = to8(value.b), a = to8(value.a);
  // Hex is used only if the colour rebuilt from the four bytes equals the original, so rounding
  // never silently changes a stored colour.
  if (Color::FromRgba8(r, g, b, a) == value) {
    static const char* digits = "0123456789ABCDEF";
    std::string hex = "#";
    for (uint8_t c : {r, g, b, a}) {
      // High four bits first, then the low four: 128 gives '8' and '0'.
      hex += digits[c >> 4];
      hex += digits[c & 15];
    }
    // Keeps '#' and six digits, dropping a final "FF" that ParseHexColor supplies by default.
    if (a == 255) hex.resize(7);
    out = hex;
    return;
  }
  out = {value.r, value.g, value.b, value.a};
}

}  // namespace platform
