// Real item views on the backpack board: a drop lands on the cells the player sees the item
// over, turned or not, and a frame drawn offscreen shows the items over their cells.
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>

#include "Core/GameData/VorlenDataAsset.h"
#include "CustomSO/SpriteAsset.h"
#include "ItemViewFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

namespace {

using namespace itemviewtest;

class ItemsOnBoardTest : public ItemViewTest {
 protected:
  ItemsOnBoardTest() {
    // Active cells: rows 1 to 3, columns 2 to 5 (cells 10-13, 18-21, 26-29).
    UseLayout({"........", "..####..", "..####..", "..####..", "..++++..", "........"});
    board->collectionVorlenGameItemAgent = [this](std::vector<Vorlen::Core::IBackpackItemView*>& out) {
      for (const auto& handle : collection->List())
        if (VorlenGameItemAgent* view = handle.Get()) out.push_back(view);
    };
  }

  // Moves the view so that its top-most, then left-most Equip marker lies over `cell`.
  void HoldOver(VorlenGameItemAgent& view, int cell, Vec2 jitter = {0, 0}) {
    Vec2 best{0, 0};
    bool found = false;
    for (ItemSlotAgent* marker : Markers(view, ItemSlotType::Equip)) {
      const Vec2 p = marker->LayoutRect()->WorldCenter();
      if (!found || p.y > best.y + 1 || (std::abs(p.y - best.y) <= 1 && p.x < best.x - 1)) best = p;
      found = true;
    }
    RectTransform& rect = *view.LayoutRect();
    rect.SetPosition(rect.Position() + CellCentre(cell) + jitter - best);
  }

  const EquipItem* Placed(const Vorlen::Core::VorlenItem& item) const {
    for (const auto& placed : backpack->EquipItems())
      if (placed->EntityId == item.EntityId) return placed.get();
    return nullptr;
  }

  // Hook: E C / E E, unturned.
  const VorlenItemDataAsset* Hook(nlohmann::json extra = nlohmann::json::object()) {
    return Def("hook", 2, 2, {"Equip", "Chain", "Equip", "Equip"}, extra);
  }
};

TEST_F(ItemsOnBoardTest, ADropLandsOnTheCellsTheItemIsSeenOver) {
  struct Case {
    int degree;
    int cell;
    std::vector<int> equip, chain;
  };
  // Turned a quarter counter-clockwise the hook reads C E / E E.
  const Case cases[] = {{0, 10, {10, 18, 19}, {11}}, {90, 11, {11, 18, 19}, {10}}, {180, 10, {10, 11, 19}, {18}},
                        {270, 10, {10, 11, 18}, {19}}};
  const VorlenItemDataAsset* hook = Hook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    auto& view = View(hook, c.degree);
    // Where inside the cell the finger lets go does not matter (a cell is 50 pixels).
    HoldOver(view, c.cell, {17, -21});
    ASSERT_TRUE(board->SetEquipmentItem(view));
    const EquipItem* placed = Placed(*view.Item());
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->BackpackEquipIndices(), c.equip);
    EXPECT_EQ(placed->BackpackChainIndices(), c.chain);
    // Snapped onto the grid: every Equip marker now sits on the centre of its cell.
    for (ItemSlotAgent* marker : Markers(view, ItemSlotType::Equip)) {
      bool onACentre = false;
      for (int cell : c.equip) onACentre = onACentre || Near(marker->LayoutRect()->WorldCenter(), CellCentre(cell), 0.05f);
      EXPECT_TRUE(onACentre);
    }
    board->RemoveEquipItem(*view.Item());
  }
}

using testsupport::OffscreenWindow;

class ItemsOnScreen : public OffscreenWindow, public ItemsOnBoardTest {
 protected:
  ItemsOnScreen() { RenderBackend::SetCurrent(&capture.Backend()); }
};

TEST_F(ItemsOnScreen, ItemsAreDrawnOverTheirCellsTurnedAndLit) {
  ASSERT_TRUE(capture.IsOpen());
  look.GameData = Add<Vorlen::GameAssets::VorlenDataAsset>(
      "Data/Game", R"({"type": "VorlenDataAsset", "gradeColor": {"keys": ["Common", "Rare"], "values": ["#8a8a8a", "#2f6fe0"]}})");
  Add<Vorlen::GameAssets::SpriteAsset>("Sprites/Sword", R"({"type": "SpriteAsset", "kind": "Emoji", "glyph": "🗡️", "fill": "#00000000"})");
  Add<Vorlen::GameAssets::SpriteAsset>("Sprites/Shield", R"({"type": "SpriteAsset", "kind": "Emoji", "glyph": "🛡️", "fill": "#00000000"})");
  // A sword of two cells lying across (turned a quarter), and a shield hook turned a quarter
  // beside it whose chain cell lies on the sword's right cell, lit while the shield is selected.
  auto& sword = View(Def("sword", 1, 2, {"Equip", "Equip"}, {{"image", "Sprites/Sword"}, {"category", "Weapon"}}), 90);
  auto& shield = View(Hook({{"image", "Sprites/Shield"},
                            {"grade", "Rare"},
                            {"chainAbility",
                             {{"type", "ChainAbilityAlwaysMaximumDamage"},
                              {"chainConditionType", "Each"},
                              {"chainCondition", {{"type", "ChainAbilityConditionCategory"}, {"category", "Weapon"}}}}}}),
                      90);
  HoldOver(sword, 10);
  ASSERT_TRUE(board->SetEquipmentItem(sword));
  HoldOver(shield, 12);
  ASSERT_TRUE(board->SetEquipmentItem(shield));
  ASSERT_EQ(Placed(*shield.Item())->BackpackChainIndices(), (std::vector<int>{11}));
  shield.DisplayChainItemSlot(true, true);
  runtime.Step(2);
  ASSERT_EQ(Lit(shield), (std::vector<bool>{true}));

  PixelImage frame = capture.Render([](RenderBackend& b) { UIRenderer::RenderFrame(b); }, Color::FromRgba8(40, 44, 52));
  ASSERT_FALSE(frame.Empty());
  const char* path = std::getenv("VORLEN_ITEMS_PNG");
  frame.SavePng(path != nullptr ? std::string(path) : testsupport::TestOutputPath("items.png").string());

  // Each tile is checked at its corner away from the picture's centre, which the picture
  // leaves uncovered.
  const auto pixel = [&](Vec2 p) { return frame.AtYUp(static_cast<int>(p.x), static_cast<int>(p.y)); };
  const auto outerCorner = [&](VorlenItemAgent& view, ItemSlotAgent* marker) {
    const Vec2 centre = marker->LayoutRect()->WorldCenter();
    const Vec2 away = centre - view.ImageLayoutRect->WorldCenter();
    return centre + Vec2{away.x < 0 ? -19.f : 19.f, away.y < 0 ? -19.f : 19.f};
  };
  const auto blue = [](Rgba8 c) { return c.b > 150 && c.r < 120; };
  const auto grey = [](Rgba8 c) { return c.r > 110 && c.r < 160 && std::abs(c.r - c.b) < 10; };
  const auto amber = [](Rgba8 c) { return c.r > 200 && c.g > 150 && c.b < 120; };
  for (ItemSlotAgent* marker : Markers(shield, ItemSlotType::Equip))
    EXPECT_TRUE(blue(pixel(outerCorner(shield, marker)))) << "a tile of the shield, in its grade colour";
  // The sword's right cell lies under the selected shield's chain tile, drawn over it.
  EXPECT_TRUE(grey(pixel(outerCorner(sword, Markers(sword, ItemSlotType::Equip)[0])))) << "the sword's left tile";
  EXPECT_TRUE(amber(pixel(outerCorner(shield, Markers(shield, ItemSlotType::Chain)[0])))) << "the lit chain cell";
  EXPECT_FALSE(blue(pixel(CellCentre(26)))) << "an empty cell";
}

}  // namespace
