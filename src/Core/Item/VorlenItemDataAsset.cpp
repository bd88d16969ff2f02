/*
 * Holds an item's definition: its shape as a row-by-row grid of cells, readable at four rotations,
 * and the checks its data must pass on loading. The cells live once in _slots; _turned holds four
 * lists of pointers into them, one per quarter turn, which GetSlots and the boundary methods read.
 * Any change to _slots, Cols or Rows must therefore be followed by BuildTurnedSlots, as the
 * constructor, Initialize, SetShape and Load all do.
 */
#include "Core/Item/VorlenItemDataAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Core/Ability/MainAbilities.h"
#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"
#include "platform/audio/SynthBank.h"

namespace Vorlen::GameAssets {
namespace {

// The whole quarter turns of a degree, 0 to 3; a degree between quarter turns is no turn.
int QuarterTurns(int degree) {
  // The remainder of a negative number is negative in C++, hence the added full turn: -90 becomes
  // 270, which is three quarter turns, and 450 becomes 90, which is one.
  const int normal = ((degree % 360) + 360) % 360;
  return normal % 90 == 0 ? normal / 90 : 0;
}

// Stands in for the cells a turned list has not been given yet.
const Core::ItemSlot SharedEmptyCell{ItemSlotType::Empty};

// A null ability counts as not firing, so Load can pass the chain ability without testing for it.
bool FiresOnCooldown(const Core::Ability* ability) {
  return ability != nullptr && SharesBit(ability->BehaviourType, AbilityBehaviourType::BattlePlay);
}

// The sounds an item may name: those of the synthesiser that plays them.
const platform::SynthBank& SoundBank() {
  // Built on the first call and kept, so all loaded items are checked against one bank.
  static const platform::SynthBank bank;
  return bank;
}

}  // namespace

// The turned lists are built at once so that GetSlots has cells to hand out before any shape is
// loaded or set.
VorlenItemDataAsset::VorlenItemDataAsset() : _slots{Core::ItemSlot(ItemSlotType::Empty)} { BuildTurnedSlots(); }

// An odd number of quarter turns swaps the sides: a grid of 3 columns and 2 rows has 2 columns at
// 90 and 270.
int VorlenItemDataAsset::GetCol(int degree) const { return QuarterTurns(degree) % 2 == 0 ? Cols : Rows; }

int VorlenItemDataAsset::GetRow(int degree) const { return QuarterTurns(degree) % 2 == 0 ? Rows : Cols; }

// Maps a cell's index in the unturned grid to its index in the turned one, whose width is the
// turned column count. In a grid of 3 columns and 2 rows, index 1 is x 1, y 0. At 90 it becomes (3
// - 1 - 1) * 2 + 0 = 2, at 180 it becomes (2 - 1 - 0) * 3 + (3 - 1 - 1) = 4, and at 270 it becomes
// 1 * 2 + (2 - 1 - 0) = 3. Cols must not be 0.
int VorlenItemDataAsset::CalcRotationIndex(int originalIndex, int degree) const {
  const int x = originalIndex % Cols;
  const int y = originalIndex / Cols;
  const int cols = GetCol(degree);
  const int rows = GetRow(degree);
  switch (QuarterTurns(degree)) {
    case 1:
      return (rows - 1 - x) * cols + y;
    case 2:
      return (rows - 1 - y) * cols + (cols - 1 - x);
    case 3:
      return x * cols + (cols - 1 - y);
    default:
      return originalIndex;
  }
}

const VorlenItemDataAsset::TurnedSlots& VorlenItemDataAsset::GetSlots(int degree) const {
  return _turned[static_cast<size_t>(QuarterTurns(degree))];
}

ItemSlotType VorlenItemDataAsset::GetSlotType(int idx) const {
  // The index refers to the unturned grid; one outside it reads as None, which differs from an
  // Empty cell inside it.
  if (idx < 0 || idx >= static_cast<int>(_slots.size())) return ItemSlotType::None;
  return _slots[static_cast<size_t>(idx)].SlotType;
}

// Finds the smallest box around the Equip cells at this rotation. Both corners are inclusive, x is
// the column and y the row.
void VorlenItemDataAsset::GetBoundaryEquipSlot(platform::Vec2Int& start, platform::Vec2Int& end, int degree) const {
  const int cols = GetCol(degree);
  const int rows = GetRow(degree);
  // The limits start beyond the grid on the opposite side, so the first Equip cell replaces all
  // four.
  int minRow = rows, maxRow = -1, minCol = cols, maxCol = -1;
  const TurnedSlots& slots = GetSlots(degree);
  for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
    if (slots[static_cast<size_t>(i)]->SlotType != ItemSlotType::Equip) continue;
    const int col = i % cols;
    const int row = i / cols;
    minRow = std::min(minRow, row);
    maxRow = std::max(maxRow, row);
    minCol = std::min(minCol, col);
    maxCol = std::max(maxCol, col);
  }
  // A maximum still at -1 means no Equip cell was met, and both corners report that as -1.
  if (maxRow < 0 || maxCol < 0) {
    start = {-1, -1};
    end = {-1, -1};
    return;
  }
  start = {minCol, minRow};
  end = {maxCol, maxRow};
}

platform::Vec2Int VorlenItemDataAsset::GetBoundarySizeEquipSlot(int degree) const {
  platform::Vec2Int start, end;
  GetBoundaryEquipSlot(start, end, degree);
  // The corners are inclusive, hence the + 1: columns 1 to 2 are 2 wide.
  return {end.x - start.x + 1, end.y - start.y + 1};
}

// Discards the drawn cells and leaves an all-Empty grid at the current Cols and Rows. The turned
// lists are rebuilt because the assignment can move the cells they point to.
void VorlenItemDataAsset::Initialize() {
  _slots.assign(static_cast<size_t>(std::max(Cols, 1) * std::max(Rows, 1)), Core::ItemSlot(ItemSlotType::Empty));
  BuildTurnedSlots();
}

// Both checks come before any member changes, so a refused shape leaves the definition as it was.
// Unlike Load, this accepts a shape without an Equip cell.
void VorlenItemDataAsset::SetShape(int cols, int rows, std::vector<Core::ItemSlot> slots) {
  if (cols < 1 || rows < 1) throw std::invalid_argument("a shape has at least one column and one row");
  if (slots.size() != static_cast<size_t>(cols * rows))
    throw std::invalid_argument("a " + std::to_string(cols) + " x " + std::to_string(rows) + " shape holds " +
                                std::to_string(cols * rows) + " cells, not " + std::to_string(slots.size()));
  Cols = cols;
  Rows = rows;
  _slots = std::move(slots);
  BuildTurnedSlots();
}

void VorlenItemDataAsset::BuildTurnedSlots() {
  const size_t count = _slots.size();
  for (int turns = 0; turns < 4; ++turns) {
    TurnedSlots& turned = _turned[static_cast<size_t>(turns)];
    // The placeholder keeps every entry non-null while the list is filled. With exactly Cols *
    // Rows cells each turn maps them one to one, so every placeholder is replaced.
    turned.assign(count, &SharedEmptyCell);
    for (size_t i = 0; i < count; ++i)
      turned[static_cast<size_t>(CalcRotationIndex(static_cast<int>(i), turns * 90))] = &_slots[i];
  }
}

void VorlenItemDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  // Reads all fields first, since several checks below compare one with another. Each failure
  // names the key at fault.
  platform::ReadFields(ctx, data, *this);

  if (Id.empty()) ctx.FailField(data, "id", "expected the item's identity text, got an empty text");
  if (Cols < 1) ctx.FailField(data, "cols", "expected at least 1 column, got " + std::to_string(Cols));
  if (Rows < 1) ctx.FailField(data, "rows", "expected at least 1 row, got " + std::to_string(Rows));
  if (_slots.size() != static_cast<size_t>(Cols * Rows))
    ctx.FailField(data, "slots", "expected cols x rows = " + std::to_string(Cols) + " x " + std::to_string(Rows) +
                                     " = " + std::to_string(Cols * Rows) + " cells, got " +
                                     std::to_string(_slots.size()));
  if (std::none_of(_slots.begin(), _slots.end(), [](const Core::ItemSlot& s) { return s.SlotType == ItemSlotType::Equip; }))
    ctx.FailField(data, "slots", "expected at least one Equip cell (an item without one can't be placed or drawn)");
  if (Grade == VorlenItemGrade::None) ctx.FailField(data, "grade", "expected a grade, got None");
  if (Category == VorlenItemCategory::None) ctx.FailField(data, "category", "expected a category, got None");
  if (LowDamage < 0) ctx.FailField(data, "lowDamage", "expected a damage of 0 or more");
  // Equal bounds are allowed and give a fixed damage, such as 5 to 5.
  if (HighDamage < LowDamage)
    ctx.FailField(data, "highDamage", "expected at least lowDamage (" + std::to_string(LowDamage) + "), got " +
                                          std::to_string(HighDamage));
  if (BuyPrice < 0) ctx.FailField(data, "buyPrice", "expected a price of 0 or more");
  if (SellPrice < 0) ctx.FailField(data, "sellPrice", "expected a price of 0 or more");
  if (Cooldown < 0) ctx.FailField(data, "cooldown", "expected seconds of 0 or more");
  if (UnlockedStage < -1) ctx.FailField(data, "unlockedStage", "expected a stage key, or -1 for available from the start");

  // The chain ability is held apart from the list, so both places have to be searched.
  const bool firesOnCooldown =
      FiresOnCooldown(ChainAbility.get()) ||
      std::any_of(Abilities.begin(), Abilities.end(), [](const auto& a) { return FiresOnCooldown(a.get()); });
  // A cooldown of 0 passes the earlier check and is fine for an item with no such ability; here it
  // would leave nothing to wait for between two firings.
  if (firesOnCooldown && Cooldown <= 0)
    ctx.FailField(data, "cooldown",
                  "expected seconds above 0: this item has abilities that fire each time its cooldown runs out");

  // The guard also protects the lookup below: an empty table may mean the key is absent, and the
  // result of Find is dereferenced.
  if (!ActivateSound.Empty()) {
    const nlohmann::json& sounds = ctx.OptionalArray(*ctx.Find(data, "activateSound"), "values");
    size_t i = 0;
    for (const auto& [moment, sound] : ActivateSound) {
      // Behaviour types are bit sets, and a combination has no single name. Each sound must belong
      // to exactly one named moment.
      if (!platform::EnumName(moment))
        ctx.FailField(data, "activateSound",
                      "expected one moment per sound, got the set " + DescribeBehaviourType(moment));
      if (sound.empty()) ctx.Fail(sounds[i], "expected a sound name for " + DescribeBehaviourType(moment));
      if (!SoundBank().Has(sound))
        ctx.Fail(sounds[i], "no sound is named \"" + sound + "\" (the synthesiser's sounds are named in SynthPresets)");
      // Advances in step with the table, so a failure points at the matching entry of the JSON
      // array.
      ++i;
    }
  }

  // Comes after the checks on Cols, Rows and the cell count, because the index arithmetic relies
  // on all three agreeing.
  BuildTurnedSlots();
}

void VorlenItemDataAsset::Save(nlohmann::json& data) const {
  platform::WriteFields(*this, data);
}

}  // namespace Vorlen::GameAssets
