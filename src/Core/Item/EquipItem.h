#pragma once
// An item that lies in a backpack: a VorlenItem that also knows which backpack cells its Equip
// cells cover and which cells lie under its Chain cells.
//
// The cell lists are the item's own: the equip list without repeats, ascending, so its first
// cell is the item's top-most, then left-most cell; the chain list without repeats, in the
// order given, and without any cell that is also an equip cell.
//
// In a data file (a backpack layout with items already placed):
//   {"item": "Items/WoodenSword", "degree": 90, "equipIndices": [3, 4], "chainIndices": [5]}
// A degree other than 0, 90, 180 or 270 is refused. The read item gets a new identity.
#include <nlohmann/json.hpp>

#include <string_view>
#include <vector>

#include "Core/Item/VorlenItem.h"
#include "platform/assets/Json.h"

class EquipItem : public Vorlen::Core::VorlenItem {
 public:
  EquipItem() = default;
  EquipItem(const Vorlen::GameAssets::VorlenItemDataAsset* itemData, int degree, const std::vector<int>& backpackEquipIndices,
            const std::vector<int>& backpackChainIndices);
  // Same identity, rotation, definition and cells; no observers.
  EquipItem(const EquipItem& other) = default;
  EquipItem& operator=(const EquipItem& other) = default;

  const std::vector<int>& BackpackEquipIndices() const { return _backpackEquipIndices; }
  const std::vector<int>& BackpackChainIndices() const { return _backpackChainIndices; }

  // A new item built from this one's definition, rotation and cells, with a new identity.
  EquipItem DeepCopy() const;

 private:
  std::vector<int> _backpackEquipIndices;
  std::vector<int> _backpackChainIndices;
};

template <>
struct platform::JsonCodec<EquipItem> {
  static constexpr std::string_view Expected = "a placed item {\"item\", \"degree\", \"equipIndices\", \"chainIndices\"}";
  static void Read(const JsonReader& r, const nlohmann::json& v, EquipItem& out);
  static void Write(JsonWriter& w, const EquipItem& value, nlohmann::json& out);
};
