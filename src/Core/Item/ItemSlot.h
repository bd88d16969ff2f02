#pragma once
// One cell of an item's shape grid. In a data file a cell is the name of its role:
//
//   "slots": ["Equip", "Equip", "Chain"]
#include <nlohmann/json.hpp>

#include <string_view>

#include "Core/Item/ItemEnums.h"
#include "Core/Item/Slot.h"
#include "platform/assets/Json.h"

namespace Vorlen::Core {

class ItemSlot : public Slot {
 public:
  ItemSlot() = default;
  explicit ItemSlot(ItemSlotType slotType) : SlotType(slotType) {}

  void SetSlotType(ItemSlotType slotType) { SlotType = slotType; }

  ItemSlotType SlotType = ItemSlotType::Empty;
};

}  // namespace Vorlen::Core

template <>
struct platform::JsonCodec<Vorlen::Core::ItemSlot> {
  static constexpr std::string_view Expected = "a cell role (Empty, Equip or Chain)";
  static void Read(const JsonReader& r, const nlohmann::json& v, Vorlen::Core::ItemSlot& out) {
    ItemSlotType type = ItemSlotType::Empty;
    r.ReadValue(v, type);
    // None is a member for completeness; a shape cell is always one of the three roles.
    if (type == ItemSlotType::None) r.Fail(v, "a shape cell is Empty, Equip or Chain, not None");
    out.SetSlotType(type);
  }
  static void Write(JsonWriter& w, const Vorlen::Core::ItemSlot& value, nlohmann::json& out) {
    w.WriteValue(value.SlotType, out);
  }
};
