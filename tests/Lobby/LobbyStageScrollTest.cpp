// The stage carousel on a real scroll view: where a released drag snaps for one, two and four
// pages, the arrows at both ends, the tweened and the immediate moves (a jump made while a move
// is still under way stays where it jumped), the selection at a build, and one frame of it drawn
// offscreen.
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>

#include "Lobby/LobbyFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

using namespace lobbytest;

namespace {

struct SnapCase {
  float Released;
  int Selected;  // the page the view settles on; the release position stays where nothing is selected
};

template <int Stages>
class CarouselOf : public LobbyScene {
 protected:
  CarouselOf() : LobbyScene(Stages) { runtime.Step(2); }

  float Position() { return scroll->HorizontalNormalizedPosition(); }
  void Release(float position) {
    scroll->SetHorizontalNormalizedPosition(position);
    platform::PointerEventData release;
    scroll->GetNode().GetComponent<Vorlen::Lobby::ScrollEndDragTrigger>()->OnEndDrag(release);
  }

  void ExpectSnaps(const std::vector<SnapCase>& cases);
};


template <int Stages>
void CarouselOf<Stages>::ExpectSnaps(const std::vector<SnapCase>& cases) {
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << Stages << " pages, released at " << c.Released);
    carousel->SelectStage(0, 0);
    runtime.Step(2);
    Release(c.Released);
    runtime.Step(40);
    EXPECT_EQ(carousel->SelectStageIndex(), c.Selected);
    const float settled = Stages > 1 ? static_cast<float>(c.Selected) / static_cast<float>(Stages - 1) : 0.f;
    EXPECT_NEAR(Position(), settled, 1e-4f);
  }
}

using OneStage = CarouselOf<1>;
using TwoStages = CarouselOf<2>;
using FourStages = CarouselOf<4>;
using NoStage = CarouselOf<0>;

TEST_F(TwoStages, AReleaseSnapsToTheNearestPageOrOnPastTheSensitivity) {
  ExpectSnaps({{0.f, 0}, {0.15f, 0}, {0.2f, 0}, {0.3f, 1}, {0.5f, 1}, {0.85f, 1}, {1.f, 1}});
}

TEST_F(FourStages, WithinTheContentEveryReleaseSnapsToTheNearestPage) {
  ExpectSnaps({{0.1f, 0}, {0.2f, 1}, {0.45f, 1}, {0.55f, 2}, {0.9f, 3}});
}

TEST_F(OneStage, TheOnlyPageHasNoArrowsAndAReleaseFarAwayIsIgnored) {
  EXPECT_EQ(carousel->PageCount(), 1);
  EXPECT_FALSE(leftArrow->ActiveSelf());
  EXPECT_FALSE(rightArrow->ActiveSelf());
  scroll->SetHorizontalNormalizedPosition(0.1f);
  EXPECT_EQ(carousel->GetClosestItemIndex(), 0);
  // Content no wider than the view always reads as position 0, so the snap stays on page 0.
  Release(0.7f);
  runtime.Step(40);
  EXPECT_EQ(carousel->SelectStageIndex(), 0);
  carousel->OnScrollNextStage();
  carousel->OnScrollPrevStage();
  EXPECT_EQ(carousel->SelectStageIndex(), 0);
}

TEST_F(NoStage, NothingToSelectAndNothingBreaks) {
  EXPECT_EQ(carousel->PageCount(), 0);
  EXPECT_EQ(carousel->GetClosestItemIndex(), 1) << "out of range, so ignored";
  Release(0.5f);
  carousel->OnScrollNextStage();
  runtime.Step(40);
  EXPECT_EQ(carousel->SelectStageIndex(), 0);
  EXPECT_EQ(selectedStage.Value(), nullptr);
}

TEST_F(TwoStages, ArrowsStepOnePageAndShowOnlyWhereThereIsOne) {
  EXPECT_EQ(carousel->SelectStageIndex(), 0);
  EXPECT_EQ(selectedStage.Value(), stages[0].get());
  EXPECT_FALSE(leftArrow->ActiveSelf());
  EXPECT_TRUE(rightArrow->ActiveSelf());

  carousel->OnScrollNextStage();
  EXPECT_EQ(selectedStage.Value(), stages[1].get());
  EXPECT_TRUE(leftArrow->ActiveSelf());
  EXPECT_FALSE(rightArrow->ActiveSelf());
  runtime.Step(16);  // a quarter of the move: eased out, so well past a quarter of the way
  EXPECT_GT(Position(), 0.4f);
  EXPECT_LT(Position(), 1.f);
  runtime.Step(30);
  EXPECT_FLOAT_EQ(Position(), 1.f);

  carousel->OnScrollNextStage();
  EXPECT_EQ(carousel->SelectStageIndex(), 1);
  carousel->OnScrollPrevStage();
  runtime.Step(40);
  EXPECT_EQ(carousel->SelectStageIndex(), 0);
  EXPECT_FLOAT_EQ(Position(), 0.f);
}

TEST_F(TwoStages, AJumpDuringAMoveStaysWhereItJumped) {
  carousel->OnScrollNextStage();
  runtime.Step(10);
  ASSERT_GT(Position(), 0.f);
  carousel->SelectStage(0, 0);
  runtime.Step(60);
  EXPECT_EQ(carousel->SelectStageIndex(), 0);
  EXPECT_FLOAT_EQ(Position(), 0.f);
}

TEST_F(TwoStages, TheClearSequenceJumpsToTheClearedPagePlaysItsMarkAndMovesOn) {
  Clear(0);
  platform::Task<> sequence = carousel->StageClearEvent(0);
  runtime.Step(3);
  EXPECT_EQ(carousel->SelectStageIndex(), 0);
  EXPECT_EQ(clearMarks, 1);
  EXPECT_TRUE(carousel->Page(0)->_clearObject->ActiveSelf());
  runtime.Step(static_cast<int>(LobbyStageUI::ClearMarkSeconds / FrameSeconds) + 40);
  EXPECT_TRUE(sequence.IsDone());
  EXPECT_EQ(carousel->SelectStageIndex(), 1);
  EXPECT_FLOAT_EQ(Position(), 1.f);

  // The last stage: the carousel stays on it; a level without a page plays no mark.
  platform::Task<> last = carousel->StageClearEvent(1);
  platform::Task<> none = carousel->StageClearEvent(7);
  runtime.Step(static_cast<int>(LobbyStageUI::ClearMarkSeconds / FrameSeconds) + 40);
  EXPECT_EQ(carousel->SelectStageIndex(), 1);
  EXPECT_EQ(clearMarks, 2);
}

// A rebuild selects the stage after the last one shown cleared and shows the marks of the stages
// shown cleared only.
struct BuildCase {
  const char* Name;
  int ShownClear;
  int Cleared;
  int Selected;
  bool Mark0;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const BuildCase& c, std::ostream* os) { *os << c.Name; }

class CarouselBuilds : public TwoStages, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(CarouselBuilds, SelectAfterTheLastShownClear) {
  const BuildCase& c = GetParam();
  for (int i = 0; i < c.Cleared; ++i) Clear(i);
  Store("DisplayClearStageLevel", c.ShownClear);
  carousel->SetEnabled(false);
  carousel->SetEnabled(true);
  runtime.Step(3);
  EXPECT_EQ(carousel->PageCount(), 2);
  EXPECT_EQ(carousel->SelectStageIndex(), c.Selected);
  EXPECT_EQ(carousel->Page(0)->_clearObject->ActiveSelf(), c.Mark0);
  EXPECT_EQ(carousel->Page(0)->_nameText->GetText(), "Forest");
}

INSTANTIATE_TEST_SUITE_P(Shown, CarouselBuilds,
                         ::testing::Values(BuildCase{"NoneCleared", -1, 0, 0, false},
                                           BuildCase{"ClearedButNotShownYet", -1, 1, 0, false},
                                           BuildCase{"FirstShownCleared", 0, 1, 1, true},
                                           BuildCase{"AllShownClearedKeepsTheSelection", 1, 2, 0, true}),
                         [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.Name); });

using testsupport::OffscreenWindow;

class CarouselOnScreen : public OffscreenWindow, public TwoStages {};

TEST_F(CarouselOnScreen, ShowsTheSelectedPageWithItsNamesAndTheArrowTowardsTheOther) {
  ASSERT_TRUE(capture.IsOpen());
  carousel->SetEnabled(false);
  carousel->SetEnabled(true);
  runtime.Step(3);
  platform::PixelImage frame = capture.Render([](platform::RenderBackend& b) { platform::UIRenderer::RenderFrame(b); },
                                              platform::Color::FromRgba8(120, 160, 200));
  ASSERT_FALSE(frame.Empty());
  const char* path = std::getenv("VORLEN_CAROUSEL_PNG");
  frame.SavePng(path != nullptr ? std::string(path) : testsupport::TestOutputPath("carousel.png").string());

  auto count = [&](int x, int y, int w, int h, auto test) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (test(frame.AtYUp(i, j))) ++n;
    return n;
  };
  auto paper = [](platform::Rgba8 c) { return c.r > 235 && c.g > 230 && c.b > 215; };
  auto ink = [](platform::Rgba8 c) { return c.r < 110 && c.g < 110 && c.b < 130; };
  auto orange = [](platform::Rgba8 c) { return c.r > 200 && c.g > 130 && c.g < 190 && c.b < 80; };
  // Half size: the card of page 0 spans x 45..495 around the middle of the screen.
  EXPECT_GT(count(60, 300, 420, 360, paper), 420 * 360 / 2);
  EXPECT_GT(count(60, 540, 420, 120, ink), 200) << "the page's names";
  EXPECT_EQ(count(60, 540, 100, 120, ink), 0) << "the names are centred on the card";
  EXPECT_GT(count(480, 440, 60, 80, orange), 1000) << "the right arrow";
  EXPECT_EQ(count(0, 440, 60, 80, orange), 0) << "no left arrow on the first page";
}

}  // namespace
