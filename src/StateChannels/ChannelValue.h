#pragma once
// How the value of a typed channel (an event's debug value, a variable's value) is read from and
// written to its asset file, and what counts as "no value" for it.
//
//   numbers, bool, text     JSON numbers, booleans and strings; integers must fit their type
//   Char                    a one-character string ("A") or its UTF-16 code unit as an integer
//   Vector2, Vector3        [x, y] and [x, y, z]; Vector4 and Quaternion [x, y, z, w]
//   Color                   "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] from 0 to 1
//   Color32                 "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] from 0 to 255
//   scene objects, sprites  null only: a data file cannot name an object of a scene, so these
//                           start empty and the scene builder or a component sets them
//   AnimationCurve          null (no curve), or its keys in increasing time order, each
//                           [time, value] or [time, value, inTangent, outTangent]
//   other assets            the asset's id, loaded with the channel
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "StateChannels/ValueTypes.h"
#include "platform/assets/ClassName.h"
#include "platform/assets/Json.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/tween/AnimationCurve.h"

namespace Tesk::Tools {

template <class T>
struct ChannelValue;

namespace detail {

template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<platform::Handle<T>> : std::true_type {};
template <class T>
struct IsList : std::false_type {};
template <class T, class A>
struct IsList<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsShared : std::false_type {};
template <class T>
struct IsShared<std::shared_ptr<T>> : std::true_type {};

// Reads `count` floats from an array into `out`, each checked as a number.
void ReadFloats(const platform::JsonReader& reader, const nlohmann::json& value, float* out, size_t count,
                std::string_view expected);
void ReadBytes(const platform::JsonReader& reader, const nlohmann::json& value, uint8_t* out, std::string_view expected);
char16_t ReadChar(const platform::JsonReader& reader, const nlohmann::json& value);
void WriteChar(char16_t value, nlohmann::json& out);
void WriteBytes(const uint8_t* channels, nlohmann::json& out);
std::shared_ptr<const platform::AnimationCurve> ReadCurve(const platform::JsonReader& reader, const nlohmann::json& value);
void WriteCurve(const platform::AnimationCurve* curve, nlohmann::json& out);

}  // namespace detail

// The value types the JSON readers of the platform already know.
template <class T>
struct ChannelValue {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, T& out) {
    reader.ReadValue(value, out);
  }
  static void Write(const T& value, nlohmann::json& out) {
    platform::JsonWriter writer;
    writer.WriteValue(value, out);
  }
};

template <>
struct ChannelValue<char16_t> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, char16_t& out) {
    out = detail::ReadChar(reader, value);
  }
  static void Write(char16_t value, nlohmann::json& out) { detail::WriteChar(value, out); }
};

template <>
struct ChannelValue<Vector4> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, Vector4& out) {
    float f[4];
    detail::ReadFloats(reader, value, f, 4, "a vector [x, y, z, w]");
    out = {f[0], f[1], f[2], f[3]};
  }
  static void Write(const Vector4& v, nlohmann::json& out) { out = {v.x, v.y, v.z, v.w}; }
};

template <>
struct ChannelValue<Quaternion> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, Quaternion& out) {
    float f[4];
    detail::ReadFloats(reader, value, f, 4, "a quaternion [x, y, z, w]");
    out = {f[0], f[1], f[2], f[3]};
  }
  static void Write(const Quaternion& q, nlohmann::json& out) { out = {q.x, q.y, q.z, q.w}; }
};

template <>
struct ChannelValue<Color32> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, Color32& out) {
    uint8_t c[4];
    detail::ReadBytes(reader, value, c, "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 255");
    out = {c[0], c[1], c[2], c[3]};
  }
  static void Write(const Color32& c, nlohmann::json& out) {
    const uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    detail::WriteBytes(channels, out);
  }
};

// Objects of a scene: a weak handle, empty in every file.
template <class T>
struct ChannelValue<platform::Handle<T>> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, platform::Handle<T>& out) {
    if (!value.is_null())
      reader.Fail(value, "expected null (a scene object cannot be named in a data file; the scene sets it), " +
                             platform::DescribeJsonValue(value));
    out = nullptr;
  }
  static void Write(const platform::Handle<T>&, nlohmann::json& out) { out = nullptr; }
};

template <>
struct ChannelValue<const platform::Sprite*> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, const platform::Sprite*& out) {
    if (!value.is_null())
      reader.Fail(value, "expected null (sprites are set by the scene), " + platform::DescribeJsonValue(value));
    out = nullptr;
  }
  static void Write(const platform::Sprite*, nlohmann::json& out) { out = nullptr; }
};

template <>
struct ChannelValue<std::shared_ptr<const platform::AnimationCurve>> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value,
                   std::shared_ptr<const platform::AnimationCurve>& out) {
    out = detail::ReadCurve(reader, value);
  }
  static void Write(const std::shared_ptr<const platform::AnimationCurve>& curve, nlohmann::json& out) {
    detail::WriteCurve(curve.get(), out);
  }
};

// Whether "no value" is a value of T: text (empty), lists (empty) and references (none, curves
// included) accept it; numbers, vectors and colours do not.
template <class T>
inline constexpr bool AcceptsNoValue =
    std::is_same_v<T, std::string> || std::is_pointer_v<T> || detail::IsHandle<T>::value || detail::IsList<T>::value ||
    detail::IsShared<T>::value;

// "int", "std::string", "Tesk::Tools::Vector4": the type's name in error messages.
template <class T>
std::string ValueTypeName() {
  if constexpr (std::is_same_v<T, std::string>)
    return "std::string";
  else if constexpr (std::is_same_v<T, std::shared_ptr<const platform::AnimationCurve>>)
    return "platform::AnimationCurve";
  else
    return platform::ClassNameOf(typeid(T));
}

}  // namespace Tesk::Tools
