// Typed field readers: values, fallbacks, and errors that name the pointer and what was expected.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "platform/assets/Json.h"

namespace {

using nlohmann::json;
using platform::AssetError;
using platform::Color;
using platform::JsonReader;
using platform::Vec2;
using platform::Vec2Int;
using testing::HasSubstr;

// Checks how JSON text becomes typed values, how colours and enum values are written back, and
// what an AssetError reports when reading or parsing fails. Read failures go through ErrorOf,
// which parses a text, runs a callback on the reader and hands back the caught error. The failure
// tests are mostly tables of a text with the pointer and detail it must give, so a new case is
// usually one more row. Nested builds the deeply nested documents for the depth tests at the end.
// Grade and its name table serve the reader and the writer tests alike.
enum class Grade { Common = 0, Rare = 1, Epic = 5 };

}  // namespace

// A specialisation of a platform template can't be declared inside the unnamed namespace, which is
// why that namespace closes above and opens again below. It also has to come before the first use
// of the names for Grade.
template <>
struct platform::EnumNames<Grade> {
  // The order of the entries shows in the error texts below, which list "Common, Rare, Epic";
  // reordering the table would change them.
  static constexpr platform::EnumEntry<Grade> Table[] = {
      {Grade::Common, "Common"}, {Grade::Rare, "Rare"}, {Grade::Epic, "Epic"}};
};

namespace {

// Runs `read` on `text` and returns the error it raised.
AssetError ErrorOf(const std::string& text, const std::function<void(const JsonReader&, const json&)>& read) {
  // Parsing stays outside the try, so a text that doesn't parse throws out of the helper instead
  // of passing for the read error under test. The reader and the callback must share this one
  // document, because the reader is given only a node and a key and has to find the node's path in
  // it.
  const json document = platform::ParseJson(text, "test.json");
  JsonReader reader(document, "test.json");
  try {
    read(reader, document);
  } catch (const AssetError& e) {
    return e;
  }
  // A failure is recorded without stopping, since a fatal assertion can't be used in a function
  // that returns a value. The blank error then fails the caller's comparisons as well.
  ADD_FAILURE() << "no error for " << text;
  return AssetError("", "", "");
}

TEST(JsonReader, ReadsTypedFieldsAndFallbacks) {
  const json j = platform::ParseJson(R"({
    "count": 3, "whole": 4.0, "speed": 2.5, "on": true, "name": "Sword",
    "offset": [1, -2], "anchor": {"x": 0.5, "y": 1}, "cells": [[0, 0], [1, 0]],
    "grade": "Epic", "tint": "#ff000080", "shade": "#00FF00", "soft": [0.5, 0.25, 0]
  })", "test.json");
  JsonReader r(j, "test.json");

  EXPECT_EQ(r.Int(j, "count"), 3);
  // 4.0 is stored as a floating-point number but has a whole value, so it reads as an integer; 2.5
  // is refused in the error table below.
  EXPECT_EQ(r.Int(j, "whole"), 4);
  EXPECT_EQ(r.Int(j, "absent", 7), 7);
  // A fallback counts only when the field is absent: "count" is present, so 3 wins over 7.
  EXPECT_EQ(r.Int(j, "count", 7), 3);
  EXPECT_FLOAT_EQ(r.Float(j, "speed"), 2.5f);
  EXPECT_FLOAT_EQ(r.Float(j, "count"), 3.f);
  EXPECT_TRUE(r.Bool(j, "on"));
  EXPECT_FALSE(r.Bool(j, "absent", false));
  EXPECT_EQ(r.String(j, "name"), "Sword");
  EXPECT_EQ(r.Vec2(j, "offset"), Vec2(1, -2));
  EXPECT_EQ(r.Vec2(j, "anchor"), Vec2(0.5f, 1));
  // The extra parentheses around the expected vector keep the macro from splitting its arguments
  // at the commas inside the braces.
  EXPECT_EQ(r.Get<std::vector<Vec2Int>>(j, "cells"), (std::vector<Vec2Int>{{0, 0}, {1, 0}}));
  // Names map to the enum's declared values, not to table positions.
  EXPECT_EQ(static_cast<int>(r.Enum<Grade>(j, "grade")), 5);
  EXPECT_EQ(r.Enum<Grade>(j, "absent", Grade::Rare), Grade::Rare);
  // The last two digits are alpha: 80 in hexadecimal is 128. With six digits, or with three array
  // components, alpha is 1, as the next two checks show.
  EXPECT_EQ(r.Color(j, "tint"), Color::FromRgba8(255, 0, 0, 128));
  EXPECT_EQ(r.Color(j, "shade"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(r.Color(j, "soft"), (Color{0.5f, 0.25f, 0, 1}));
  EXPECT_TRUE(r.OptionalArray(j, "absent").empty());
}

TEST(JsonReader, ErrorsNamePointerAndExpectation) {
  struct Case {
    const char* text;
    // The rows pass generic lambdas, so the type of r depends on a template parameter there. That
    // is why calls with explicit template arguments are spelled "r.template Get<...>".
    std::function<void(const JsonReader&, const json&)> read;
    // A JSON Pointer, in which "~" inside a key is written "~0" and "/" is written "~1". The key
    // "a/b~c" therefore appears as "/a~1b~0c".
    const char* pointer;
    const char* detail;
  };
  const Case cases[] = {
      {R"({"cooldown": "slow"})", [](auto& r, auto& j) { r.Float(j, "cooldown"); }, "/cooldown",
       "expected a number, got string"},
      {R"({})", [](auto& r, auto& j) { r.Int(j, "count"); }, "/count", "missing (expected an integer)"},
      {R"({"count": 2.5})", [](auto& r, auto& j) { r.Int(j, "count"); }, "/count", "expected an integer, got 2.5"},
      {R"({"count": 3000000000})", [](auto& r, auto& j) { r.Int(j, "count"); }, "/count",
       "expected an integer from -2147483648 to 2147483647, got 3000000000"},
      {R"({"level": 300})", [](auto& r, auto& j) { r.template Get<uint8_t>(j, "level"); }, "/level",
       "expected an integer from 0 to 255, got 300"},
      {R"({"level": -1})", [](auto& r, auto& j) { r.template Get<uint8_t>(j, "level"); }, "/level",
       "expected an integer from 0 to 255, got -1"},
      {R"({"speed": 1e300})", [](auto& r, auto& j) { r.Float(j, "speed"); }, "/speed",
       "expected a number within the range of its field, got 1e+300"},
      {R"({"on": 1})", [](auto& r, auto& j) { r.Bool(j, "on"); }, "/on", "expected a boolean, got 1"},
      {R"({"name": null})", [](auto& r, auto& j) { r.String(j, "name"); }, "/name", "expected a string, got null"},
      {R"({"a/b~c": "x"})", [](auto& r, auto& j) { r.Int(j, "a/b~c"); }, "/a~1b~0c", "expected an integer, got string"},
      {R"({"list": [1]})", [](auto& r, auto& j) { r.Int(j["list"], "x"); }, "/list", "expected an object, got array"},
      {R"({"offset": [1]})", [](auto& r, auto& j) { r.Vec2(j, "offset"); }, "/offset",
       "expected a vector [x, y], got array"},
      {R"({"tint": "#12345"})", [](auto& r, auto& j) { r.Color(j, "tint"); }, "/tint",
       "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got string \"#12345\""},
      {R"({"tint": [255, 0, 0]})", [](auto& r, auto& j) { r.Color(j, "tint"); }, "/tint/0",
       "expected a colour component from 0 to 1 (write 0-255 colours as \"#RRGGBB\"), got 255"},
      {R"({"grade": "Legendary"})", [](auto& r, auto& j) { r.template Enum<Grade>(j, "grade"); }, "/grade",
       "unknown enum name 'Legendary' (expected one of Common, Rare, Epic)"},
      {R"({"grade": 1})", [](auto& r, auto& j) { r.template Enum<Grade>(j, "grade"); }, "/grade",
       "expected an enum name (one of Common, Rare, Epic), got 1"},
      {R"({"grades": ["Rare", "epic"]})", [](auto& r, auto& j) { r.template Get<std::vector<Grade>>(j, "grades"); },
       "/grades/1", "unknown enum name 'epic' (expected one of Common, Rare, Epic)"},
      {R"({"items": [{}, {}, {}, {"shape": {"cells": "L"}}]})",
       [](auto& r, auto& j) {
         // The first item already lacks "shape", so the read throws at index 0 and the loop never
         // gets to the fourth item with its bad "cells".
         for (const auto& item : r.Array(j, "items"))
           r.template Get<std::vector<Vec2Int>>(r.Object(item, "shape"), "cells");
       },
       "/items/0/shape", "missing (expected an object)"},
      {R"({"items": [{"shape": {"cells": []}}, {"shape": {"cells": []}}, {"shape": {"cells": []}},
                     {"shape": {"cells": "L"}}]})",
       [](auto& r, auto& j) {
         // The first three items hold empty lists, which read without error, so the failure comes
         // at index 3. The item is bound by reference because a copy would not be a node of the
         // document, and its index could not be found.
         for (const auto& item : r.Array(j, "items"))
           r.template Get<std::vector<Vec2Int>>(r.Object(item, "shape"), "cells");
       },
       "/items/3/shape/cells", "expected an array, got string"},
      {R"({"cells": [[0, 0], [1, "a"]]})", [](auto& r, auto& j) { r.template Get<std::vector<Vec2Int>>(j, "cells"); },
       "/cells/1/1", "expected an integer, got string"},
      {R"({"next": "Items/Bow"})",
       [](auto& r, auto& j) { r.template Ref<platform::Asset>(j, "next"); }, "/next",
       "reference to asset 'Items/Bow' read outside an asset load"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AssetError e = ErrorOf(c.text, c.read);
    EXPECT_EQ(e.File(), "test.json");
    EXPECT_EQ(e.Pointer(), c.pointer);
    EXPECT_EQ(e.Detail(), c.detail);
    // The full message joins file, pointer and detail, for example "test.json: /count: missing
    // (expected an integer)".
    EXPECT_EQ(std::string(e.what()), std::string("test.json: ") + c.pointer + ": " + c.detail);
  }
}

// Repeats have to be caught while parsing, because a finished JSON object holds one value per key
// and no longer shows that a key came twice.
TEST(JsonReader, ParseRejectsRepeatedKeysAndNamesSyntaxErrorPositions) {
  struct Case {
    const char* text;
    const char* pointer;
    const char* detail;
  };
  // In the second row the nested array counts as one element, so the object that repeats "k" is at
  // index 2. The "k" in the object at index 0 must not count against it.
  const Case cases[] = {
      {R"({"a": 1, "a": 2})", "/a", "duplicate key 'a'"},
      {R"({"list": [{"k": 1}, [0, {"x": 1}], {"k": 1, "k": 2}]})", "/list/2/k", "duplicate key 'k'"},
      {R"({"o": {"deep": {"x": 1, "y": 2, "x": 3}}})", "/o/deep/x", "duplicate key 'x'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      platform::ParseJson(c.text, "dup.json");
      ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.File(), "dup.json");
      EXPECT_EQ(e.Pointer(), c.pointer);
      EXPECT_EQ(e.Detail(), c.detail);
    }
  }
  // The same key in sibling objects is no repeat.
  EXPECT_NO_THROW(platform::ParseJson(R"([{"k": 1}, {"k": 2}, {"o": {"k": 3}}])", "ok.json"));

  try {
    platform::ParseJson("{\n  \"a\": 1,\n  \"b\": \n}", "broken.json");
    ADD_FAILURE() << "parsed";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), "broken.json");
    EXPECT_THAT(e.Detail(), HasSubstr("line 4"));
    // nlohmann's own messages start with a tag containing "json.exception"; it must not reach the
    // reader of the error.
    EXPECT_THAT(e.Detail(), testing::Not(HasSubstr("json.exception")));
  }
}

TEST(JsonWriter, WritesNamesAndExactColoursAndRejectsUnnamedEnumValues) {
  platform::JsonWriter w;
  json out;
  w.WriteValue(Grade::Epic, out);
  EXPECT_EQ(out, "Epic");
  w.WriteValue(Color::FromRgba8(255, 0, 0, 128), out);
  EXPECT_EQ(out, "#FF000080");
  w.WriteValue(Color{0, 1, 0, 1}, out);
  EXPECT_EQ(out, "#00FF00");
  // Not representable in 8 bits per channel: written exactly, as floats.
  w.WriteValue(Color{0.3f, 0, 0, 1}, out);
  // Fatal, because indexing a string value with a number on the next line would throw. The channel
  // 0.3 would need 76.5 of 255, so no hexadecimal form fits it.
  ASSERT_TRUE(out.is_array());
  EXPECT_EQ(out[0].get<float>(), 0.3f);
  // 2 is a legal value of the enum's underlying type but has no entry in the name table.
  EXPECT_THROW(w.WriteValue(static_cast<Grade>(2), out), std::logic_error);
}

}  // namespace

namespace {

// `depth` arrays inside each other around `inner`, under the key "deep" of an object that then
// holds `after`.
std::string Nested(size_t depth, const std::string& inner, const std::string& after) {
  // With depth 2, inner "1" and after "\"bad\": 1" the result is {"deep": [[1]], "bad": 1}. The
  // caller passes `after` as a complete member, since a comma is put before it unconditionally.
  std::string text = R"({"deep": )";
  text.append(depth, '[');
  text += inner;
  text.append(depth, ']');
  return text + ", " + after + "}";
}

TEST(JsonReader, NoInputCrashesTheParserAndEveryFailureNamesTheFileAndThePointer) {
  struct Case {
    const char* Name;
    std::string Text;
    const char* Pointer;
    const char* Detail;
  };
  const std::string limit = std::to_string(platform::kMaxJsonDepth);
  // Where the nesting goes too deep: the pointer of the deepest array allowed.
  std::string tooDeep = "/deep";
  // Counting from 1 adds one step fewer than the limit: a limit of 4 would give "/deep/0/0/0", the
  // path of the fourth array that Nested opens.
  for (size_t i = 1; i < platform::kMaxJsonDepth; ++i) tooDeep += "/0";
  // The overflow rows use exponents beyond a double's range, so parsing itself fails. 1e300 in the
  // earlier table does parse, and is refused only when read as a float.
  const Case cases[] = {
      {"a million levels", Nested(1'000'000, "1", R"("bad": 1)"), "", "nested deeper than"},
      {"a million objects",
       [] {
         // The objects are never closed, so the depth check has to fire before the end of the
         // text, or the error would be about syntax instead.
         std::string text;
         for (int i = 0; i < 1'000'000; ++i) text += R"({"a":)";
         return text;
       }(),
       "", "nested deeper than"},
      {"one level too deep", Nested(platform::kMaxJsonDepth, "1", R"("bad": 1)"), "", "nested deeper than"},
      {"a number too large", R"({"list": [1, 2, {"hp": 1e999}]})", "/list/2/hp", "number overflow"},
      {"a negative number too large", R"({"cooldown": -1e999})", "/cooldown", "number overflow"},
      {"too large in an array", R"([0, 1e400])", "/1", "number overflow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    try {
      platform::ParseJson(c.Text, "deep.json");
      ADD_FAILURE() << "parsed";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.File(), "deep.json");
      // An empty Pointer in a row means that only the start of the path is checked: "/deep" for
      // the arrays, "/a" for the objects. Such paths can be very long, so a failure prints just 40
      // characters.
      if (std::string(c.Pointer).empty())
        EXPECT_TRUE(e.Pointer().rfind("/deep", 0) == 0 || e.Pointer().rfind("/a", 0) == 0) << e.Pointer().substr(0, 40);
      else
        EXPECT_EQ(e.Pointer(), c.Pointer);
      EXPECT_THAT(e.Detail(), HasSubstr(c.Detail));
      EXPECT_THAT(e.Detail(), testing::Not(HasSubstr("json.exception")));
    }
  }
  try {
    platform::ParseJson(Nested(platform::kMaxJsonDepth, "1", "\"x\": 1"), "deep.json");
  } catch (const AssetError& e) {
    EXPECT_EQ(e.Pointer(), tooDeep);
    EXPECT_THAT(e.Detail(), HasSubstr(limit));
  }
}

// A document as deep as allowed, with a bad field after the deep value: the error's pointer is
// found without running out of stack, for a value at the bottom and for one after it.
TEST(JsonReader, ErrorsInADeepDocumentNameTheirPointer) {
  // The outer object and the object at the bottom are levels too, so two are taken off to land
  // exactly on the limit.
  const size_t depth = platform::kMaxJsonDepth - 2;
  const std::string text = Nested(depth, R"({"hp": "many"})", R"("bad": "x")");
  const AssetError after = ErrorOf(text, [](const JsonReader& r, const json& doc) { r.Int(doc, "bad"); });
  EXPECT_EQ(after.Pointer(), "/bad");
  const AssetError bottom = ErrorOf(text, [&](const JsonReader& r, const json& doc) {
    // A pointer, since it must move to a new node at each step; after `depth` steps it rests on
    // the innermost object.
    const json* value = &doc["deep"];
    for (size_t i = 0; i < depth; ++i) value = &(*value)[0];
    r.Int(*value, "hp");
  });
  std::string expected = "/deep";
  for (size_t i = 0; i < depth; ++i) expected += "/0";
  EXPECT_EQ(bottom.Pointer(), expected + "/hp");

  // A document made in code has no depth limit; finding a pointer in it still takes no stack.
  json built = 1;
  // Built from the inside out by moving. Copying would duplicate the whole nest on each round and
  // recurse through its levels.
  for (int i = 0; i < 100'000; ++i) {
    json outer = json::array();
    outer.push_back(std::move(built));
    built = std::move(outer);
  }
  const json* leaf = &built;
  while (leaf->is_array()) leaf = &(*leaf)[0];
  JsonReader reader(built, "built");
  // Each of the 100,000 arrays adds "/0" to the path, two characters, which makes 200,000.
  EXPECT_EQ(reader.PointerOf(*leaf).size(), 200'000u);
}

}  // namespace
