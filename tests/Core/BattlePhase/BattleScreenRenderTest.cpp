// A battle in progress as a player sees it, drawn offscreen from the standard battle screen with
// shipped items and monsters: the player, a pet and three monsters in their role slots with their
// HP bars, the battle backpack with its items cooling down and the clock at the top; then the
// same battle in its emergency, framed in red. Saved as battle_screen.png and
// battle_screen_emergency.png beside the test program (VORLEN_BATTLE_PNG and
// VORLEN_BATTLE_EMERGENCY_PNG name other paths).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Core/BattlePhase/BattlePhaseSupport.h"
#include "Core/Battle/BattleScreenTemplate.h"
#include "Core/Backpack/BattleBackpackAgent.h"
#include "Core/Item/BattleGameItemAgent.h"
#include "Support/OffscreenWindow.h"
#include "platform/scene2d/Camera.h"
#include "platform/scene2d/WorldRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace battlephasetest;
using namespace platform;

class BattleScreenOnScreen : public testsupport::OffscreenWindow, public ::testing::Test {
 protected:
  BattleWorld w;
};

// Beside the test program, in the build folder, unless the variable names another path.
std::string PngPath(const char* variable, const char* name) {
  if (const char* path = std::getenv(variable)) return path;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(name) : (program.parent_path() / name).string();
}

TEST_F(BattleScreenOnScreen, ABattleInProgress) {
  ASSERT_TRUE(capture.IsOpen());
  w.character.DefaultBackpack = w.db.Load<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/Default");
  w.Floors({{"RaccoonBrawler", "RaccoonShooter", "GnollHunter"}});
  w.Start();
  Node* cameraNode = Node::Create("Camera");
  cameraNode->SetTag(Camera::MainCameraTag);
  auto& camera = cameraNode->AddComponent<Camera>();
  camera.OrthographicSize = BattleFieldLayout::CameraOrthographicSize;
  camera.BackgroundColor = Color::FromRgba8(58, 86, 70);

  const auto item = [&](const char* name) { return w.db.Load<VorlenItemDataAsset>(std::string("Items/") + name); };
  {
    VorlenItem spear(item("LongSpear"), 90);
    w.Player().Backpack->EquipItemEvent(spear, {18, 19, 20, 21}, {});
  }
  w.Equip(item("IronDagger"), 26);
  w.Equip(item("FoxCub"), std::vector<int>{27, 28});
  w.Equip(item("LuckyCoin"), 29);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  w.StepSeconds(2.7f);

  // The item views cool down: each fill stands between empty and full.
  const auto views = w.run->Screen().Board->ItemViews();
  ASSERT_EQ(views.size(), 4u);
  int cooling = 0;
  for (auto* view : views) {
    auto* battleView = dynamic_cast<BattleGameItemAgent*>(view);
    ASSERT_NE(battleView, nullptr);
    if (battleView->_fillImage->FillAmount > 0.02f && battleView->_fillImage->FillAmount < 0.98f) ++cooling;
  }
  EXPECT_GE(cooling, 2);

  const auto draw = [&](RenderBackend& backend) {
    WorldRenderer::RenderFrame(backend, camera);
    UIRenderer::RenderFrame(backend);
  };
  Canvas::ForceUpdateCanvases();
  ASSERT_TRUE(capture.RenderToPng(PngPath("VORLEN_BATTLE_PNG", "battle_screen.png"), draw, camera.BackgroundColor));
  const PixelImage frame = capture.Render(draw, camera.BackgroundColor);

  const auto pixel = [&](Vec2 world) {
    const Vec2 p = camera.WorldToScreenPoint(world);
    return frame.AtYUp(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // The player's HP bar, red, over its body in the middle slot of its side.
  const Vec2 player = BattleFieldLayout::SlotPosition(UnitRole::Attack, 0, false);
  const Rgba8 bar = pixel(player + Vec2{-0.6f, 1.15f});
  EXPECT_GT(bar.r, 150);
  EXPECT_LT(bar.g, 110);
  // The timer's digits: light pixels at the top centre.
  int light = 0;
  const int top = frame.Height() - static_cast<int>(0.045f * static_cast<float>(frame.Height()));
  for (int y = top - 20; y <= top + 20; ++y)
    for (int x = 230; x <= 310; ++x) {
      const Rgba8 c = frame.AtYUp(x, y);
      if (c.r > 220 && c.g > 220 && c.b > 220) ++light;
    }
  EXPECT_GT(light, 40);
  EXPECT_NE(w.Timer()._timerText->GetText(), "00:30");

  // The emergency's red frame along the screen's edge.
  ASSERT_TRUE(w.runtime->StepUntil([&] { return w.Timer().RemainTime() < 14.f; }, 40 * FramesPerSecond));
  Canvas::ForceUpdateCanvases();
  ASSERT_TRUE(capture.RenderToPng(PngPath("VORLEN_BATTLE_EMERGENCY_PNG", "battle_screen_emergency.png"), draw, camera.BackgroundColor));
  const PixelImage emergency = capture.Render(draw, camera.BackgroundColor);
  const Rgba8 edge = emergency.AtYUp(4, emergency.Height() / 2);
  EXPECT_GT(edge.r, edge.g + 60);
  Destroy(cameraNode);
}

}  // namespace
