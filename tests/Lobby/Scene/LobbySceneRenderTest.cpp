// The lobby scene drawn offscreen as a player sees it, one frame per part: the battle panel with
// the gains flying in, the two entry popups, the new mastery button flying in, the tutorial's
// mask with each of its fingers, the mastery tooltip, the settings popup, and the lobby in
// resized windows. Each frame is saved as a PNG (under build/lobby-shots, or the folder in
// VORLEN_LOBBY_PNG_DIR) and checked where a fault would show: the dark mask over everything but
// its hole, parts inside the window and apart from each other at any window shape.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "Lobby/Scene/LobbySceneFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"

namespace lobbyscene {
namespace {

using platform::PixelImage;
using platform::Rect;

// Plain mean of the three colour channels, 0 to 255, with alpha left out: pure red (255, 0, 0)
// counts as 85.
float Brightness(platform::Rgba8 c) { return (c.r + c.g + c.b) / 3.f; }

// Averages the part of the area that lies on the image. Pixels outside are skipped, and an area
// with none on the image gives 0 instead of dividing by zero.
float MeanBrightness(const PixelImage& image, Rect area) {
  float sum = 0;
  int count = 0;
  // The casts drop fractions at both ends and the end is exclusive: y 10.6 with height 4 covers
  // rows 10 to 13.
  for (int j = static_cast<int>(area.y); j < static_cast<int>(area.y + area.height); ++j)
    for (int i = static_cast<int>(area.x); i < static_cast<int>(area.x + area.width); ++i)
      if (i >= 0 && j >= 0 && i < image.Width() && j < image.Height()) {
        sum += Brightness(image.AtYUp(i, j));
        ++count;
      }
  return count > 0 ? sum / static_cast<float>(count) : 0;
}

// The bounds are those of the moment of the call, so they must be taken again after a resize or a
// change of panel. A missing node gives a default Rect.
Rect ScreenRect(const std::string& path) {
  platform::Node* node = testsupport::ScenePlayer::RequireNode(path);
  return node != nullptr ? platform::RectTransformUtility::ScreenBounds(platform::RectTransform::Of(*node)) : Rect{};
}

// Half a pixel of slack on each side absorbs rounding in the layout: against an edge at 540, a
// part ending at 540.4 is inside and one ending at 540.6 is not.
bool Inside(Rect inner, Rect outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}
// One free axis is enough, and touching edges count as apart: a part ending at y 100 and another
// starting at 100 do not overlap.
bool Apart(Rect a, Rect b) {
  return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
}

// The window base is listed first, so it is built before the fixture starts the game and destroyed
// after the fixture has ended it.
class LobbyOnScreen : public testsupport::OffscreenWindow, public LobbySceneTest {
 protected:
  // Steps the game one frame before drawing, so each picture also moves the clock on by 1/64 s.
  PixelImage Shot(const std::string& name) {
    runtime->Step();
    auto draw = [](platform::RenderBackend& backend) { platform::UIRenderer::RenderFrame(backend); };
    PixelImage frame = capture.Render(draw);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_FALSE(frame.Empty()) << name;
    const char* folder = std::getenv("VORLEN_LOBBY_PNG_DIR");
    // This local hides the fixture's temporary folder of the same name, so the pictures do not go
    // beside the save file.
    const std::filesystem::path dir = folder != nullptr ? std::filesystem::path(folder)
                                                        : std::filesystem::path(VORLEN_SOURCE_DIR) / "build/lobby-shots";
    std::filesystem::create_directories(dir);
    frame.SavePng((dir / ("lobby-" + name + ".png")).string());
    return frame;
  }
  void Resize(int width, int height) {
    SDL_SetWindowSize(capture.Window().Window(), width, height);
    runtime->Step(2);
  }
  platform::Rect Screen() {
    const platform::Vec2Int size = capture.Window().PixelSize();
    return {0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
  }
};

TEST_F(LobbyOnScreen, TheFirstVisitFromTheGainsToTheTutorial) {
  ASSERT_TRUE(capture.IsOpen());
  Store().SetString("GameLanguage", "eng");
  ClearStage(0);
  // ShownEverything() is left out on purpose: the displayed amounts lag behind these balances,
  // which gives the lobby gains to fly in.
  SetBalances(150, 120, 2);
  EnterLobby();
  // Saved() gives -999 while the key is absent, so this holds only once a positive amount has been
  // written.
  ASSERT_TRUE(player->WaitUntil("the gold to start arriving", [] { return Saved(Keys::DisplayGold) > 0; }));
  player->Frames(6);
  Shot("1-gains-arriving");
  ASSERT_TRUE(player->WaitForNode(Paths::NewAvailableOk));
  player->Frames(20);
  Shot("2-new-items-popup");
  player->Tap(Paths::NewAvailableOk);
  ASSERT_TRUE(player->WaitForNode(Paths::LevelUpOk));
  Shot("3-level-up-popup");
  player->Tap(Paths::LevelUpOk);
  // The node being there is not enough; its image is enabled only for the flight, the same sign
  // the journal goes by.
  ASSERT_TRUE(player->WaitUntil("the mastery icon to fly", [] {
    platform::Node* flight = testsupport::ScenePlayer::FindNode(Paths::Flight);
    return flight != nullptr && flight->GetComponent<platform::Image>()->Enabled();
  }));
  player->Frames(30);
  Shot("4-mastery-button-flying-in");

  ASSERT_TRUE(player->WaitForNode(Paths::FingerButton));
  player->Frames(20);
  PixelImage masked = Shot("5-tutorial-mask-on-mastery-button");
  // No frame runs between the shot and these lookups, so the rectangles match the picture.
  const Rect hole = ScreenRect(Paths::MasteryTab);
  const Rect play = ScreenRect(Paths::Play);
  // A ratio, not a fixed level, so the check does not hang on the art's own colours: a hole
  // averaging 120 needs a play button below 80.
  EXPECT_GT(MeanBrightness(masked, hole), 1.5f * MeanBrightness(masked, play)) << "the hole is clear, the rest dark";

  player->Tap(Paths::MasteryTab);
  ASSERT_TRUE(player->WaitForNode(Paths::FingerNode));
  player->Frames(20);
  Shot("6-tutorial-finger-on-node");
  TapIcon(GameData().Masteries.At(1).Normal[0]);
  ASSERT_TRUE(player->WaitForNode(Paths::FingerBuy));
  player->Frames(20);
  PixelImage buy = Shot("7-tutorial-finger-on-buy-button");
  // The mastery tab, lit through the hole in the fifth picture, now serves as the dark side of the
  // comparison.
  EXPECT_GT(MeanBrightness(buy, ScreenRect(Paths::Buy)), 1.5f * MeanBrightness(buy, ScreenRect(Paths::MasteryTab)));
}

TEST_F(LobbyOnScreen, TheMasteryTreeWithATooltipAndTheSettingsPopup) {
  ASSERT_TRUE(capture.IsOpen());
  Store().SetString("GameLanguage", "kor");
  ClearStage(0);
  SetBalances(150, 30, 0);  // level 2, too little gold for any node
  // Must follow SetBalances(), since it copies the saved balances into the displayed ones (150, 30
  // and 0 here). Called earlier, it would store zeros and leave gains to count up.
  ShownEverything();
  EnterLobby();
  player->Frames(60);
  Shot("8-battle-panel-at-rest");
  player->Tap(Paths::MasteryTab);
  player->Frames(60);
  TapIcon(GameData().Masteries.At(1).Normal[0]);
  player->Frames(5);
  Shot("9-mastery-tooltip");
  player->Tap(Paths::SettingsButton);
  ASSERT_TRUE(player->WaitForNode(Paths::Settings));
  Shot("10-settings-popup");
}

TEST_F(LobbyOnScreen, ResizedWindowsKeepEveryPartWholeAndApart) {
  ASSERT_TRUE(capture.IsOpen());
  Store().SetString("GameLanguage", "eng");
  ClearStage(0);
  ShownEverything();
  EnterLobby();
  player->Frames(60);
  struct Size {
    int Width, Height;
    const char* Name;
  };
  for (Size size : {Size{960, 540, "landscape"}, Size{540, 1200, "tall"}, Size{720, 960, "wide"}}) {
    Resize(size.Width, size.Height);
    // Fatal, because every measurement below would otherwise describe another window shape.
    ASSERT_EQ(capture.Window().PixelSize().x, size.Width) << "the window took the new size";
    Shot(std::string("11-resized-") + size.Name);
    const Rect screen = Screen();
    const Rect top = ScreenRect("Canvas/Lobby/TopBar");
    const Rect bottom = ScreenRect("Canvas/Lobby/BottomBar");
    const Rect playButton = ScreenRect(Paths::Play);
    const Rect page = ScreenRect("Canvas/Lobby/Panels/BattlePanel/View/StageScroll");
    for (Rect part : {top, bottom, playButton, page}) EXPECT_TRUE(Inside(part, screen)) << size.Name;
    EXPECT_TRUE(Apart(top, page) && Apart(page, playButton) && Apart(playButton, bottom)) << size.Name;
    // The bar's labels, the smallest text of the lobby, stay readable: at least 12 pixels high.
    platform::Node* label = testsupport::ScenePlayer::RequireNode("Canvas/Lobby/BottomBar/Battle/Label");
    ASSERT_NE(label, nullptr);
    // Screen pixels per layout unit, taken from the label's own height. A label 40 units high
    // drawn over 30 pixels gives 0.75, so its font size would have to be at least 16 to reach 12
    // pixels.
    const float unitsToPixels = ScreenRect("Canvas/Lobby/BottomBar/Battle/Label").height /
                                platform::RectTransform::Of(*label).Size().y;
    EXPECT_GE(label->GetComponent<platform::Text>()->FontSize * unitsToPixels, 12.f) << size.Name;
  }
}

}  // namespace
}  // namespace lobbyscene
