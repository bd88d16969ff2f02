#pragma once
// One kind of item: what it is called, what it costs, how hard and how often it hits, which
// abilities it carries and which cells of a small grid its shape covers. Read-only at run time.
//
//   {"type": "VorlenItemDataAsset", "id": "01_Wooden Sword", "name": "ItemName_WoodenSword",
//    "image": "Sprites/Items/WoodenSword", "grade": "Common", "category": "Weapon",
//    "lowDamage": 3, "highDamage": 5, "cooldown": 1.5,
//    "cols": 1, "rows": 2, "slots": ["Equip", "Equip"],
//    "abilities": [{"type": "AbilityAttack"}]}
//
// Shape: cols x rows cells in row-major order, row 0 at the top, column 0 at the left
// (index = row x cols + column). A turn by `degree` is a quarter turn counter-clockwise on
// screen per 90 degrees, as the item view turns the picture:
//
//   A B C          90: C F      180: F E D     270: D A
//   D E F              B E           C B A          E B
//                      A D                          F C
//
// Degrees are read modulo 360 (-90 is 270, 450 is 90). A degree that is not a whole number of
// quarter turns is no turn at all, for the column and row counts and the cell order alike, so
// a turned list always matches its own counts.
//
// Loading refuses a definition that could not be played as written, naming the file and the
// field: fewer than one column or row, a cell list that does not hold cols x rows cells, a shape
// without an Equip cell, a damage range upside down, a negative price or cooldown, or abilities
// that fire on the cooldown of an item without one. The four turned cell lists are built once,
// when the shape is read, and handed out by reference.
#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Core/Ability/Ability.h"
#include "Core/Item/EffectData.h"
#include "Core/Item/ItemEnums.h"
#include "Core/Item/ItemSlot.h"
#include "CustomSO/SpriteAsset.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"
#include "platform/util/Math.h"

namespace Vorlen::GameAssets {

class VorlenItemDataAsset : public platform::Asset {
 public:
  // The turned shape: GetCol(degree) x GetRow(degree) cells, the definition's own cell objects.
  using TurnedSlots = std::vector<const Core::ItemSlot*>;

  VorlenItemDataAsset();

  // Identity of the item kind, compared by exact text.
  std::string Id;
  // Activation order: lower first.
  int Priority = 10;
  // Localisation key of the name.
  std::string Name;
  const SpriteAsset* Image = nullptr;
  VorlenItemGrade Grade = VorlenItemGrade::Common;
  VorlenItemCategory Category = VorlenItemCategory::Weapon;
  VorlenItemTag Tag = VorlenItemTag::None;
  // Coins.
  int BuyPrice = 0;
  int SellPrice = 0;
  // The damage roll, both ends included.
  int LowDamage = 0;
  int HighDamage = 0;
  // Seconds between two activations on the battle clock.
  float Cooldown = 0;
  // Key of the stage whose first clear makes the item available; -1 from the start.
  int UnlockedStage = -1;
  // Localisation key of the description.
  std::string Description;
  EffectData EffectTemplate;
  // Name of the sound played when the player's item fires abilities of one moment.
  Tesk::Tools::SerializeDictionary<AbilityBehaviourType, std::string> ActivateSound;
  // Size of the unturned shape grid.
  int Cols = 1;
  int Rows = 1;
  std::vector<std::unique_ptr<Core::MainAbility>> Abilities;
  // At most one; null for none.
  std::unique_ptr<Core::ChainAbility> ChainAbility;

  int GetCol(int degree) const;
  int GetRow(int degree) const;
  // Where unturned cell `originalIndex` lands after the turn.
  int CalcRotationIndex(int originalIndex, int degree) const;
  // The turned shape, built when the shape was read; callers read it and never keep it past a
  // change of the shape.
  const TurnedSlots& GetSlots(int degree) const;
  // The role of unturned cell `idx`; None outside the grid.
  ItemSlotType GetSlotType(int idx) const;
  // First and last (column, row) of the turned shape's Equip cells; (-1, -1) for both without
  // an Equip cell.
  void GetBoundaryEquipSlot(platform::Vec2Int& start, platform::Vec2Int& end, int degree) const;
  // Width and height in cells of the Equip cells' box; (1, 1) without an Equip cell.
  platform::Vec2Int GetBoundarySizeEquipSlot(int degree) const;
  // Replaces the shape by Cols x Rows Empty cells.
  void Initialize();

  // The unturned cells.
  const std::vector<Core::ItemSlot>& Slots() const { return _slots; }
  // Sets the shape of a definition made in code. Throws std::invalid_argument for a size below
  // 1 x 1 or a cell count other than cols x rows, leaving the shape as it was.
  void SetShape(int cols, int rows, std::vector<Core::ItemSlot> slots);

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("id", Id, platform::FieldRule::Required);
    v("priority", Priority);
    v("name", Name, platform::FieldRule::Required);
    v("image", Image);
    v("grade", Grade);
    v("category", Category);
    v("tag", Tag);
    v("buyPrice", BuyPrice);
    v("sellPrice", SellPrice);
    v("lowDamage", LowDamage);
    v("highDamage", HighDamage);
    v("cooldown", Cooldown);
    v("unlockedStage", UnlockedStage);
    v("description", Description);
    v("effectTemplate", EffectTemplate);
    v("activateSound", ActivateSound);
    v("cols", Cols, platform::FieldRule::Required);
    v("rows", Rows, platform::FieldRule::Required);
    v("slots", _slots, platform::FieldRule::Required);
    v("abilities", Abilities);
    v("chainAbility", ChainAbility);
  }

 private:
  void BuildTurnedSlots();

  std::vector<Core::ItemSlot> _slots;
  // Index k holds the shape turned by k quarter turns.
  std::array<TurnedSlots, 4> _turned;
};

}  // namespace Vorlen::GameAssets
