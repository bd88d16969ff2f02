#pragma once
// The enumerations that classify items, their shape cells and the moments their abilities fire.
// Every one reads and writes by member name in the data files; the numbers are the ones the
// game has always stored and compares.
//
// AbilityBehaviourType is a bit set. A file gives it as one member name ("BattlePlay") or as a
// list of names (["BattleReady", "BattleEnd"]); the empty list is the empty set. It is written
// back as a single name when one bit is set and as a list otherwise.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "platform/assets/EnumNames.h"
#include "platform/assets/Json.h"

// Rarity of a normal item; Potion and Bag mark the two special item families.
enum class VorlenItemGrade { None = -1, Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Potion = 5, Bag = 6 };

enum class VorlenItemCategory { None = -1, Weapon = 0, Armor = 1, Accessory = 2, Food = 3, Magic = 4, Pet = 5, Instant = 6 };

// A free label that chain conditions test.
enum class VorlenItemTag { None = -1, Dagger = 0 };

// The role of one cell of an item's shape: not part of the item, occupied by it, or a chain cell
// that looks at the backpack cell under it.
enum class ItemSlotType { None = -1, Empty = 0, Equip = 1, Chain = 2 };

// The moments an ability runs at. There is no None member: the empty set is 0.
enum class AbilityBehaviourType { BattleReady = 1, BattlePlay = 2, ManageReady = 4, BattleDamaged = 8, BattleEnd = 16 };

constexpr AbilityBehaviourType operator|(AbilityBehaviourType a, AbilityBehaviourType b) {
  return static_cast<AbilityBehaviourType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AbilityBehaviourType operator&(AbilityBehaviourType a, AbilityBehaviourType b) {
  return static_cast<AbilityBehaviourType>(static_cast<int>(a) & static_cast<int>(b));
}
// Whether the two sets share at least one moment.
constexpr bool SharesBit(AbilityBehaviourType a, AbilityBehaviourType b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

template <>
struct platform::EnumNames<VorlenItemGrade> {
  static constexpr platform::EnumEntry<VorlenItemGrade> Table[] = {
      {VorlenItemGrade::None, "None"},     {VorlenItemGrade::Common, "Common"}, {VorlenItemGrade::Uncommon, "Uncommon"},
      {VorlenItemGrade::Rare, "Rare"},     {VorlenItemGrade::Epic, "Epic"},     {VorlenItemGrade::Legendary, "Legendary"},
      {VorlenItemGrade::Potion, "Potion"}, {VorlenItemGrade::Bag, "Bag"}};
};

template <>
struct platform::EnumNames<VorlenItemCategory> {
  static constexpr platform::EnumEntry<VorlenItemCategory> Table[] = {
      {VorlenItemCategory::None, "None"},       {VorlenItemCategory::Weapon, "Weapon"}, {VorlenItemCategory::Armor, "Armor"},
      {VorlenItemCategory::Accessory, "Accessory"}, {VorlenItemCategory::Food, "Food"}, {VorlenItemCategory::Magic, "Magic"},
      {VorlenItemCategory::Pet, "Pet"},         {VorlenItemCategory::Instant, "Instant"}};
};

template <>
struct platform::EnumNames<VorlenItemTag> {
  static constexpr platform::EnumEntry<VorlenItemTag> Table[] = {{VorlenItemTag::None, "None"},
                                                                 {VorlenItemTag::Dagger, "Dagger"}};
};

template <>
struct platform::EnumNames<ItemSlotType> {
  static constexpr platform::EnumEntry<ItemSlotType> Table[] = {
      {ItemSlotType::None, "None"}, {ItemSlotType::Empty, "Empty"}, {ItemSlotType::Equip, "Equip"}, {ItemSlotType::Chain, "Chain"}};
};

template <>
struct platform::EnumNames<AbilityBehaviourType> {
  static constexpr platform::EnumEntry<AbilityBehaviourType> Table[] = {
      {AbilityBehaviourType::BattleReady, "BattleReady"},     {AbilityBehaviourType::BattlePlay, "BattlePlay"},
      {AbilityBehaviourType::ManageReady, "ManageReady"},     {AbilityBehaviourType::BattleDamaged, "BattleDamaged"},
      {AbilityBehaviourType::BattleEnd, "BattleEnd"}};
};

// The bit set's own reader and writer, in place of the single-name codec of named enums.
template <>
struct platform::JsonCodec<AbilityBehaviourType> {
  static constexpr std::string_view Expected = "a moment name or a list of moment names";
  static void Read(const JsonReader& r, const nlohmann::json& v, AbilityBehaviourType& out);
  static void Write(JsonWriter& w, AbilityBehaviourType value, nlohmann::json& out);
};

// "BattleReady, BattleEnd": the set's members in table order; "none" for the empty set.
std::string DescribeBehaviourType(AbilityBehaviourType value);
