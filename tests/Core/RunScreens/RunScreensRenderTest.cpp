// The run's screens drawn offscreen as a player sees them, saved as PNGs under the build's
// test-output: the HUD of the manage phase, the rest popup with a choice selected, the result
// popup after a stage clear and after a loss, and a monster's backpack over the battle. Each
// frame is checked for the parts a player must see.
#include <string>

#include "Core/Character/MonsterDataAsset.h"
#include "Core/RunScreens/RunScreenFixture.h"
#include "Support/OffscreenWindow.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace platform;
using runscreens::PopupType;
using testsupport::OffscreenWindow;

// Pixels in a box (y up from the bottom of the 540 x 960 frame) that pass a test.
int Count(const PixelImage& image, int x, int y, int width, int height, bool (*test)(Rgba8)) {
  int count = 0;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if (test(image.AtYUp(i, j))) ++count;
  return count;
}

bool Red(Rgba8 c) { return c.r > 180 && c.g < 110 && c.b < 110; }
bool Blue(Rgba8 c) { return c.b > 180 && c.r < 100 && c.g > 100 && c.g < 150; }
bool Green(Rgba8 c) { return c.g > 140 && c.r < 100 && c.b < 110; }
bool Gold(Rgba8 c) { return c.r > 210 && c.g > 170 && c.b < 110; }
bool Panel(Rgba8 c) { return c.r > 36 && c.r < 52 && c.g > 44 && c.g < 60 && c.b > 70 && c.b < 86; }

class RunScreensOnScreen : public OffscreenWindow, public runscreens::RunScreenTest {
 protected:
  PixelImage Frame(const std::string& name) {
    runtime.Step(2);
    PixelImage frame =
        capture.Render([](RenderBackend& backend) { UIRenderer::RenderFrame(backend); }, Color::FromRgba8(96, 120, 92));
    EXPECT_FALSE(frame.Empty());
    frame.SavePng(FramePath(name).string());
    return frame;
  }
  void Open(PopupType type) {
    openPopup->RaiseEvent(type);
    runtime.Step();
  }
};

TEST_F(RunScreensOnScreen, TheHudOfTheManagePhase) {
  ASSERT_TRUE(capture.IsOpen());
  Build();
  GoToFloor(3);
  manager->PlayerUnit()->IncreaseRemainHp(-500);
  manager->PlayerUnit()->IncreaseRemainMana(-2);
  PixelImage frame = Frame("run_hud.png");
  // The bars under the strip: 3/4 of the HP bar red, 3/5 of the mana bar blue (the bars are
  // 320 and 18 pixels wide and tall at half scale, about 3 % of the screen's height apart).
  const int hpRed = Count(frame, 0, 840, 540, 40, Red);
  EXPECT_GT(hpRed, 320 * 22 * 3 / 4 * 8 / 10);
  EXPECT_LT(hpRed, 320 * 26 * 3 / 4 * 12 / 10);
  EXPECT_GT(Count(frame, 0, 820, 540, 30, Blue), 320 * 14 * 3 / 5 * 7 / 10);
  // The strip's lit marks: the start flag and two floors.
  EXPECT_GT(Count(frame, 0, 900, 540, 60, Gold), 200);
  // The battle button at the bottom right.
  EXPECT_GT(Count(frame, 350, 20, 170, 70, Green), 170 * 70 / 2);
}

TEST_F(RunScreensOnScreen, TheRestPopupWithTheRandomItemSelected) {
  Build();
  GoToFloor(2);
  Open(PopupType::RestItemEvent);
  ASSERT_TRUE(player.Tap("Canvas/PopupBattleRestEvent/Panel/Right"));
  PixelImage frame = Frame("run_rest.png");
  EXPECT_GT(Count(frame, 40, 300, 460, 360, Panel), 20000);
  // The selected card's gold rim on the right, none on the left.
  EXPECT_GT(Count(frame, 270, 300, 250, 350, Gold), 300);
  EXPECT_LT(Count(frame, 20, 300, 250, 350, Gold), 100);
  // The two Take buttons.
  EXPECT_GT(Count(frame, 60, 305, 420, 50, Green), 4000);
}

TEST_F(RunScreensOnScreen, TheResultAfterAStageClear) {
  language->SetValue("kor");
  Build();
  GoToFloor(6);
  manager->SetIsWin(true);
  Open(PopupType::BattleResult);
  PixelImage frame = Frame("run_result_clear.png");
  EXPECT_GT(Count(frame, 40, 300, 460, 360, Panel), 20000);
  // The gold title, the three reward entries and the lobby button.
  EXPECT_GT(Count(frame, 60, 640, 420, 80, Gold), 500);
}

TEST_F(RunScreensOnScreen, TheResultAfterALoss) {
  Build();
  GoToFloor(5);
  manager->SetIsWin(false);
  Open(PopupType::BattleResult);
  PixelImage frame = Frame("run_result_lose.png");
  EXPECT_GT(Count(frame, 40, 200, 460, 560, Panel), 30000);
  // The red title and the lobby button.
  EXPECT_GT(Count(frame, 60, 705, 420, 50, Red), 300);
  EXPECT_GT(Count(frame, 170, 195, 200, 45, Red), 3000);
}

TEST_F(RunScreensOnScreen, AMonstersBackpackOverTheBattle) {
  Build();
  overlay->ShowDisplay(db.Load<Vorlen::Core::MonsterDataAsset>("Monsters/OgreWarlord"), nullptr);
  ASSERT_TRUE(player.WaitUntil("the monster's items", [&] { return overlay->_backpackAgent->Initialized(); }));
  PixelImage frame = Frame("run_enemy_backpack.png");
  EXPECT_GT(Count(frame, 40, 220, 460, 520, Panel), 10000);
}

}  // namespace
