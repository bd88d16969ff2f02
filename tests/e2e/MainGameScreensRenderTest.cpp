// The main game scene as a player sees it, drawn offscreen at moments of real runs played by the
// scripted player: the first floor's shop over the manage screen, the board with what was
// bought placed, a monster's backpack shown before the battle, the battle in progress, the
// floor-clear result, the rest popup, and, on the first stage cut to one floor, the loss and the
// stage-clear results. Saved as maingame-*.png in the build's test-output folder.
//
// Each frame is checked for what must be legible on it: the texts of its popup inside the
// screen and inside their panels, the item views on the board inside their cells.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/UI/FloatingText/FloatingTextBase.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"
#include "e2e/GameFixture.h"
#include "e2e/RunPlayer.h"
#include "platform/scene2d/WorldRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace e2e {
namespace {

using platform::Rect;
constexpr int Second = FramesPerSecond;

class MainGameScreens : public testsupport::OffscreenWindow, public GameTest {
 protected:
  MainGameScreens() : GameTest(DefaultSeed, &capture.Backend()) { ReturningPlayer(); }

  // Draws the frame as the game does and saves it; answers its pixels.
  platform::PixelImage Picture(const std::string& name) {
    platform::Canvas::ForceUpdateCanvases();
    const auto draw = [](platform::RenderBackend& backend) {
      platform::WorldRenderer::RenderFrame(backend);
      platform::UIRenderer::RenderFrame(backend);
    };
    const std::string path = testsupport::TestOutputPath("maingame-" + name + ".png").string();
    EXPECT_TRUE(capture.RenderToPng(path, draw, platform::Color::FromRgba8(24, 26, 34))) << path;
    return capture.Render(draw, platform::Color::FromRgba8(24, 26, 34));
  }

  static Rect ScreenRect(const platform::Node& node) {
    return platform::RectTransform::Of(const_cast<platform::Node&>(node)).WorldBounds();
  }

  // Every text shown under the node lies inside the screen and inside the node.
  void ExpectTextsInside(const char* path) {
    platform::Node* root = testsupport::ScenePlayer::FindNode(path);
    ASSERT_NE(root, nullptr) << path;
    const Rect screen{0, 0, 540, 960};
    const Rect box = ScreenRect(*root);
    std::vector<platform::Text*> texts;
    root->GetComponentsInChildren(texts);
    for (platform::Text* text : texts) {
      if (!text->GetNode().ActiveInHierarchy() || text->GetText().empty()) continue;
      const Rect r = ScreenRect(text->GetNode());
      const float e = 1;
      EXPECT_TRUE(r.xMin() >= box.xMin() - e && r.xMax() <= box.xMax() + e && r.yMin() >= box.yMin() - e && r.yMax() <= box.yMax() + e)
          << "\"" << text->GetText() << "\" sticks out of " << path;
      EXPECT_TRUE(r.xMin() >= screen.xMin() - e && r.xMax() <= screen.xMax() + e && r.yMin() >= screen.yMin() - e &&
                  r.yMax() <= screen.yMax() + e)
          << "\"" << text->GetText() << "\" is off the screen";
    }
  }

  // Every item on the board has each Equip cell over an open board cell.
  void ExpectItemsOnTheirCells(RunPlayer& run) {
    auto* board = run.Board();
    ASSERT_NE(board, nullptr);
    for (auto* item : run.EquippedItems())
      for (Vorlen::Core::ItemSlotAgent* marker : item->GetItemSlotAgents(ItemSlotType::Equip)) {
        const platform::Vec2 centre = marker->LayoutRect()->WorldCenter();
        bool onCell = false;
        for (auto* cell : board->_backpackSlotAgents)
          onCell = onCell || (cell->Status() == BackpackSlotStatus::Active && cell->LayoutRect->WorldBounds().Contains(centre));
        EXPECT_TRUE(onCell) << item->ItemData()->Id << " is drawn off its cells";
      }
  }
};

TEST_F(MainGameScreens, AFloorFromTheShopThroughTheBattleToTheRest) {
  ASSERT_TRUE(capture.IsOpen());
  Open("MainGame");
  RunPlayer run(*player);
  ASSERT_TRUE(run.WaitForShop());
  Picture("shop");
  ExpectTextsInside(Paths::Shop);
  const std::string offer = std::string(Paths::Shop) + "/Panel/Offers/Offer1";
  player->Tap(offer);
  ASSERT_TRUE(player->WaitForNode(offer + "/Buy", Second));
  player->Frames(Second / 2);
  Picture("shop-offer");
  player->Tap(offer);  // a second tap lets go of it
  player->Frames(Second / 2);

  run.PlaceStoredItems();
  run.Shop(RunPlayer::Sensible);
  ASSERT_FALSE(run.EquippedItems().empty()) << run.JournalText();
  Picture("manage");
  ExpectItemsOnTheirCells(run);

  player->Tap(Paths::BattleButton);
  ASSERT_TRUE(player->WaitForNode("Canvas/Popups/EnemyBackpackView/View", 10 * Second));
  player->Frames(Second / 2);
  Picture("enemy-backpack");
  ASSERT_TRUE(player->WaitForNodeGone("Canvas/Popups/EnemyBackpackView/View", 10 * Second));
  // The hits show as numbers over the monster.
  EXPECT_TRUE(player->WaitUntil("a number over the monster", [] {
    platform::Node* side = testsupport::ScenePlayer::FindNode("MainGameManager/Battle/Field/EnemySide");
    std::vector<Vorlen::Core::FloatingTextBase*> texts;
    if (side != nullptr) side->GetComponentsInChildren(texts);
    for (auto* text : texts)
      if (text->IsShowing()) return true;
    return false;
  }, 10 * Second));
  player->Frames(3 * Second);
  Picture("battle");
  // The clock stands clear of the run HUD's floor strip and bars.
  const Rect clock = ScreenRect(*testsupport::ScenePlayer::FindNode("MainGameManager/Battle/Hud/Timer"));
  for (const char* hud : {"Canvas/Hud/BattleProgress", "Canvas/Hud/PlayerStatus"})
    EXPECT_FALSE(clock.Overlaps(ScreenRect(*testsupport::ScenePlayer::FindNode(hud)))) << "the clock lies under " << hud;

  ASSERT_TRUE(player->WaitForNode(Paths::Result, 90 * Second));
  player->Frames(Second / 2);
  ASSERT_TRUE(testsupport::ScenePlayer::FindNode(Paths::FloorClear)) << run.JournalText();
  Picture("floor-clear");
  ExpectTextsInside(Paths::FloorClear);

  ASSERT_TRUE(run.ContinueFromFloorClear());
  ASSERT_EQ(run.PlayFloor(RunPlayer::Sensible), Outcome::FloorClear) << run.JournalText();
  player->Tap(std::string(Paths::FloorClear) + "/Continue");
  ASSERT_TRUE(player->WaitForNode(Paths::Rest, 10 * Second)) << "floor 2 has a rest";
  player->Frames(Second);
  player->Tap(std::string(Paths::Rest) + "/Panel/Right");
  // The chosen item's tooltip shows over the popup.
  ASSERT_TRUE(player->WaitForNode("Canvas/Tooltips/ItemTooltip/Card", Second));
  player->Frames(Second / 2);
  Picture("rest");
  ExpectTextsInside(Paths::Rest);
}

TEST_F(MainGameScreens, TheLossAndTheStageClearOfAOneFloorStage) {
  ASSERT_TRUE(capture.IsOpen());
  std::ifstream file(runtest::ShippedAssetsRoot() / "Stages/Forest.json");
  nlohmann::json stage = nlohmann::json::parse(file);
  for (const char* table : {"floorInfo", "stageFloorData"}) {
    stage[table]["keys"] = nlohmann::json::array({1});
    stage[table]["values"] = nlohmann::json::array({stage[table]["values"][0]});
  }
  Override("Stages/Forest", stage.dump());

  Open("MainGame");
  {
    RunPlayer run(*player);
    ASSERT_TRUE(run.WaitForShop());
    player->Tap(Paths::ShopClose);
    run.PlaceStoredItems();
    ASSERT_EQ(run.Fight([](const auto&, RunPlayer&) { return 0; }), Outcome::Lose) << run.JournalText();
    player->Frames(Second / 2);
    Picture("lose");
    ExpectTextsInside(Paths::Lose);
    ASSERT_TRUE(run.LeaveToLobby());
  }
  Open("MainGame");
  RunPlayer run(*player);
  ASSERT_EQ(run.PlayFloor(RunPlayer::Sensible), Outcome::StageClear) << run.JournalText();
  player->Frames(Second / 2);
  Picture("stage-clear");
  ExpectTextsInside(Paths::StageClear);
}

}  // namespace
}  // namespace e2e
