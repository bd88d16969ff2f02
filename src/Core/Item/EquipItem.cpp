/*
 * Holds an item's backpack cells in a normal form and converts it to and from JSON. DeepCopy and
 * the JSON reader both go through the constructor, so copies and loaded items keep the same rules:
 * no repeated cell, no chain cell that is also an equip cell, and equip cells ascending.
 */
#include "Core/Item/EquipItem.h"

#include <algorithm>
#include <string>

#include "Core/Item/VorlenItemDataAsset.h"

namespace {

// The elements in their order, later repeats dropped.
std::vector<int> WithoutRepeats(const std::vector<int>& list) {
  std::vector<int> unique;
  unique.reserve(list.size());
  for (int value : list)
    if (std::find(unique.begin(), unique.end(), value) == unique.end()) unique.push_back(value);
  return unique;
}

}  // namespace

// Equip {5, 4, 5} with chain {6, 4, 6} becomes {4, 5} and {6}; chain cells keep their given order.
EquipItem::EquipItem(const Vorlen::GameAssets::VorlenItemDataAsset* itemData, int degree,
                     const std::vector<int>& backpackEquipIndices, const std::vector<int>& backpackChainIndices)
    : VorlenItem(itemData, degree) {
  _backpackEquipIndices = WithoutRepeats(backpackEquipIndices);
  _backpackChainIndices = WithoutRepeats(backpackChainIndices);
  std::erase_if(_backpackChainIndices, [&](int cell) {
    return std::find(backpackEquipIndices.begin(), backpackEquipIndices.end(), cell) != backpackEquipIndices.end();
  });
  std::sort(_backpackEquipIndices.begin(), _backpackEquipIndices.end());
}

EquipItem EquipItem::DeepCopy() const {
  // The lists are already normalised, so a second pass leaves them unchanged; the copy points to
  // the same item definition.
  return EquipItem(ItemData, Degree(), _backpackEquipIndices, _backpackChainIndices);
}

void platform::JsonCodec<EquipItem>::Read(const JsonReader& r, const nlohmann::json& v, EquipItem& out) {
  if (!v.is_object()) r.Fail(v, "expected " + std::string(Expected) + ", " + DescribeJsonValue(v));
  // Refusing unknown names keeps a misspelt optional field from silently taking its default.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "item" && it.key() != "degree" && it.key() != "equipIndices" && it.key() != "chainIndices")
      r.FailField(v, it.key(), "unknown field (fields are: item, degree, equipIndices, chainIndices)");
  const auto* item = r.Ref<const Vorlen::GameAssets::VorlenItemDataAsset>(v, "item");
  const int degree = r.Int(v, "degree", 0);
  // An absent degree reads as 0 and passes, so the Find below is dereferenced only when the field
  // is present.
  if (degree != 0 && degree != 90 && degree != 180 && degree != 270)
    r.Fail(*r.Find(v, "degree"), "expected 0, 90, 180 or 270, got " + std::to_string(degree));
  const auto equip = r.Get<std::vector<int>>(v, "equipIndices");
  const auto chain = r.Get<std::vector<int>>(v, "chainIndices", {});
  out = EquipItem(item, degree, equip, chain);
}

void platform::JsonCodec<EquipItem>::Write(JsonWriter& w, const EquipItem& value, nlohmann::json& out) {
  out = nlohmann::json::object();
  w.WriteAsset(value.ItemData, out["item"]);
  out["degree"] = value.Degree();
  out["equipIndices"] = value.BackpackEquipIndices();
  out["chainIndices"] = value.BackpackChainIndices();
}
