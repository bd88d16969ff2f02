/*
 * Reads, checks and writes a backpack layout. Load goes in stages that build on one another: field
 * names, grid size, cell rows, then placed items, whose cells index the Slots filled just before.
 * Each item is laid out again from its shape and compared with the cells the file lists. The
 * stages count on Fail and FailField not returning, since later steps use the values just checked.
 */
#include "Core/Character/BackpackDataAsset.h"

#include <nlohmann/json.hpp>

#include <string>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackShape.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Global/Vorlen.h"
#include "platform/assets/AssetLoadContext.h"

namespace Vorlen::GameAssets {
namespace {

// Gives text such as "[18, 26]" for the error messages, and "[]" for an empty list.
std::string ListText(const std::vector<int>& cells) {
  std::string text = "[";
  for (size_t i = 0; i < cells.size(); ++i) text += (i ? ", " : "") + std::to_string(cells[i]);
  return text + "]";
}

// The reverse of the parsing in Load; a change to the cell characters must keep the two in step.
char CellChar(BackpackSlotStatus status) {
  switch (status) {
    case BackpackSlotStatus::Active: return BackpackDataAsset::ActiveCell;
    case BackpackSlotStatus::InActive: return BackpackDataAsset::InActiveCell;
    default: return BackpackDataAsset::DisabledCell;
  }
}

}  // namespace

// A new asset is a full grid of 48 Disabled cells, so Slots agrees with Cols and Rows even before
// a Load.
BackpackDataAsset::BackpackDataAsset()
    : Slots(static_cast<size_t>(MaxBackpackSize.Cols * MaxBackpackSize.Rows), BackpackSlotStatus::Disabled) {}

BackpackDataAsset::~BackpackDataAsset() = default;

std::unique_ptr<Core::Backpack> BackpackDataAsset::CreateBackpack() const { return std::make_unique<Core::Backpack>(*this); }

std::vector<std::string> BackpackDataAsset::LayoutRows() const {
  std::vector<std::string> rows;
  for (int r = 0; r < Rows; ++r) {
    std::string row;
    for (int c = 0; c < Cols; ++c) {
      // Cells count along the rows: row 2, column 2 is 2 * 8 + 2 = 18. If Slots is shorter than
      // the grid, the rest is drawn as Disabled instead of being read past the end.
      const size_t i = static_cast<size_t>(r * Cols + c);
      row += i < Slots.size() ? CellChar(Slots[i]) : DisabledCell;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void BackpackDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  if (!data.is_object()) ctx.Fail(data, "expected an object, " + platform::DescribeJsonValue(data));
  // Without this check a misspelled optional field would be passed over in silence and its default
  // used.
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "type" && it.key() != "slots" && it.key() != "cols" && it.key() != "rows" && it.key() != "equipItems")
      ctx.FailField(data, it.key(), "unknown field (fields are: slots, cols, rows, equipItems)");

  Cols = ctx.Int(data, "cols", MaxBackpackSize.Cols);
  Rows = ctx.Int(data, "rows", MaxBackpackSize.Rows);
  if (Cols != MaxBackpackSize.Cols)
    ctx.FailField(data, "cols", "expected " + std::to_string(MaxBackpackSize.Cols) + " (every backpack grid is 8 x 6)");
  if (Rows != MaxBackpackSize.Rows)
    ctx.FailField(data, "rows", "expected " + std::to_string(MaxBackpackSize.Rows) + " (every backpack grid is 8 x 6)");

  const nlohmann::json& rows = ctx.Array(data, "slots");
  // This check and the row length check below leave Slots with exactly Cols * Rows entries, which
  // the cell lookups further down rely on.
  if (rows.size() != static_cast<size_t>(Rows))
    ctx.Fail(rows, "expected " + std::to_string(Rows) + " rows of cells, got " + std::to_string(rows.size()));
  // The constructor or an earlier load has already filled the grid, and the cells below are
  // appended.
  Slots.clear();
  for (const nlohmann::json& row : rows) {
    const std::string text = ctx.As<std::string>(row);
    if (text.size() != static_cast<size_t>(Cols))
      ctx.Fail(row, "expected a row of " + std::to_string(Cols) + " cells, got \"" + text + "\"");
    for (char cell : text) {
      if (cell == ActiveCell)
        Slots.push_back(BackpackSlotStatus::Active);
      else if (cell == InActiveCell)
        Slots.push_back(BackpackSlotStatus::InActive);
      else if (cell == DisabledCell)
        Slots.push_back(BackpackSlotStatus::Disabled);
      else
        ctx.Fail(row, std::string("unknown cell '") + cell + "' in \"" + text +
                          "\" (cells are '#' Active, '+' InActive, '.' Disabled)");
    }
  }

  EquipItems.Clear();
  ctx.Read(data, "equipItems", EquipItems);
  // The list was emptied before reading, so any item here came from the field, and the Find below
  // has something to point at.
  if (EquipItems.Empty()) return;

  const nlohmann::json& table = *ctx.Find(data, "equipItems");
  const nlohmann::json& values = table.at("values");
  std::vector<const EquipItem*> owner(Slots.size(), nullptr);
  std::vector<int> equip, chain;
  size_t index = 0;
  // The raw JSON is walked alongside the parsed items, so that errors point at the right entry and
  // the anchor can be read as written. This holds only while EquipItems iterates in file order.
  for (const auto& [name, placed] : EquipItems) {
    const nlohmann::json& at = values[index++];
    const std::vector<int>& cells = placed.BackpackEquipIndices();
    // Has to come before the anchor is read, as front() needs a list with at least one cell.
    if (cells.empty()) ctx.FailField(at, "equipIndices", "expected the cells the item covers, got none");
    // The file's first cell is the anchor; the stored list is sorted, so read the anchor from the file.
    const int anchor = ctx.As<std::vector<int>>(*ctx.Find(at, "equipIndices")).front();
    if (!Core::GetShapeCells(*placed.ItemData, placed.Degree(), anchor, equip, chain))
      ctx.FailField(at, "equipIndices", "the item turned by " + std::to_string(placed.Degree()) +
                                            " doesn't fit on the grid with its first Equip cell on cell " +
                                            std::to_string(anchor));
    // For a shape of two cells one above the other, a file listing [18, 26] has anchor 18 and
    // covers 18 and 18 + 8 = 26, which matches. Listed as [26, 18], the anchor is 26, the shape
    // covers 26 and 34, and the item is refused.
    if (equip != cells)
      ctx.FailField(at, "equipIndices", "the item's shape turned by " + std::to_string(placed.Degree()) + " covers " +
                                            ListText(equip) + " from cell " + std::to_string(anchor) + ", not " +
                                            ListText(cells));
    if (chain != placed.BackpackChainIndices())
      ctx.FailField(at, "chainIndices", "the item's chain cells on the grid are " + ListText(chain) + ", not " +
                                            ListText(placed.BackpackChainIndices()));
    // When two items share a cell, the error falls on the later one in the file, since the earlier
    // has already claimed it in owner.
    for (int cell : equip) {
      if (Slots[static_cast<size_t>(cell)] != BackpackSlotStatus::Active)
        ctx.FailField(at, "equipIndices", "cell " + std::to_string(cell) + " is not an Active cell of the layout");
      if (owner[static_cast<size_t>(cell)] != nullptr)
        ctx.FailField(at, "equipIndices", "cell " + std::to_string(cell) + " already holds another placed item");
      owner[static_cast<size_t>(cell)] = &placed;
    }
  }
}

void BackpackDataAsset::Save(nlohmann::json& data) const {
  // Starting from a new object drops whatever the caller had in data, "type" included.
  data = nlohmann::json::object();
  data["slots"] = LayoutRows();
  data["cols"] = Cols;
  data["rows"] = Rows;
  platform::JsonWriter writer;
  writer.WriteValue(EquipItems, data["equipItems"]);
}

}  // namespace Vorlen::GameAssets
