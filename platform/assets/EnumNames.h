#pragma once
// Enumerations that read and write by member name.
//
// An enum opts in by specialising EnumNames right after its declaration, listing each member
// once with the name used in JSON. The numeric values stay exactly as the enum declares them;
// only the text in the files is the name, so reordering or renumbering members never changes
// what a file means.
//
//   enum class Grade { Common = 0, Rare = 1, Epic = 5 };
//   template <> struct platform::EnumNames<Grade> {
//     static constexpr platform::EnumEntry<Grade> Table[] = {
//         {Grade::Common, "Common"}, {Grade::Rare, "Rare"}, {Grade::Epic, "Epic"}};
//   };
//
// Declare the specialisation before any code asks whether the enum is named, or that code will
// have seen the enum as unnamed.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

template <class E>
struct EnumEntry {
  E Value;
  std::string_view Name;
};

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  { EnumNames<E>::Table[0].Name } -> std::convertible_to<std::string_view>;
};

// The member's name, or nothing for a value the table does not list.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
  for (const auto& entry : EnumNames<E>::Table)
    if (entry.Value == value) return entry.Name;
  return std::nullopt;
}

// The member with this exact (case-sensitive) name.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumNames<E>::Table)
    if (entry.Name == name) return entry.Value;
  return std::nullopt;
}

// "Common, Rare, Epic": the valid names in table order, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
  std::string list;
  for (const auto& entry : EnumNames<E>::Table) {
    if (!list.empty()) list += ", ";
    list += entry.Name;
  }
  return list;
}

}  // namespace platform
