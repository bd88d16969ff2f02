// The mastery tree of the shipped game data drawn offscreen as a player at level 2 sees it after
// buying the first node: the bought node green with its line charged, the next one gold with
// its red dot, the rows out of reach shaded, and the tooltip of the next node with its price.
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>

#include "Localization/LocalizationManager.h"
#include "Meta/MasteryFixture.h"
#include "StateChannels/StoredVariables.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

using namespace masterytest;

namespace {

bool Gold(platform::Rgba8 c) { return c.r > 220 && c.g > 170 && c.g < 225 && c.b < 100; }
bool Green(platform::Rgba8 c) { return c.r < 110 && c.g > 160 && c.b > 90 && c.b < 130; }
bool Red(platform::Rgba8 c) { return c.r > 200 && c.g < 70 && c.b < 70; }

int Count(const platform::PixelImage& image, platform::Rect area, bool (*test)(platform::Rgba8)) {
  int count = 0;
  for (int j = static_cast<int>(area.y); j < static_cast<int>(area.y + area.height); ++j)
    for (int i = static_cast<int>(area.x); i < static_cast<int>(area.x + area.width); ++i)
      if (i >= 0 && j >= 0 && i < image.Width() && j < image.Height() && test(image.AtYUp(i, j))) ++count;
  return count;
}

using testsupport::OffscreenWindow;

// Before the scene: the shipped assets outlive the listeners the scene leaves on them.
struct ShippedAssets {
  ShippedAssets() : shipped((runtest::RegisterAll(), runtest::ShippedAssetsRoot())) {}
  platform::AssetDatabase shipped;
};

class MasteryOnScreen : public OffscreenWindow, public ShippedAssets, public MasteryScene {
 protected:
  MasteryOnScreen() {
    data = shipped.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
    player = shipped.Load<Vorlen::Core::PlayerDataAsset>("Data/PlayerData");
    shipped.Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage")->SetValue("eng");
    auto& manager = platform::Node::Create("Localization")->AddComponent<Vorlen::Localization::LocalizationManager>();
    manager._localizationAsset =
        shipped.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
  }

  // In the frame's pixels, y up.
  static platform::Rect OnFrame(const platform::RectTransform& rect) {
    return platform::RectTransformUtility::ScreenBounds(rect);
  }
};

TEST_F(MasteryOnScreen, ShowsTheTreeWithItsStatesAndTheTooltipOfTheNextNode) {
  ASSERT_TRUE(capture.IsOpen());
  player->ReceiveReward({{GameResourceType::Exp, 100}, {GameResourceType::Gold, 100}, {GameResourceType::Soul, 1}});
  ASSERT_EQ(player->Level(), 2);
  Build();
  const MasteryNode& first = data->Masteries.At(1).Normal[0];
  const MasteryNode& second = data->Masteries.At(1).Normal[1];
  TapNode(*IconOf(first));
  TapBuy();
  runtime.Step(40);
  ASSERT_EQ(Stored(first.SaveKey()), 1);
  ASSERT_EQ(player->Gold(), 60);
  MasteryIconAgent* next = IconOf(second);
  TapNode(*next);
  ASSERT_TRUE(tooltip->IsShown());
  EXPECT_EQ(nameText->GetText(), "Damage +5%");
  EXPECT_EQ(costText->GetText(), "🪙60");
  runtime.Step(30);  // the charge line fills

  platform::PixelImage frame = capture.Render([](platform::RenderBackend& backend) { platform::UIRenderer::RenderFrame(backend); });
  ASSERT_FALSE(frame.Empty());
  const char* path = std::getenv("VORLEN_MASTERY_PNG");
  frame.SavePng(path != nullptr ? std::string(path) : testsupport::TestOutputPath("mastery.png").string());

  // The bought node's disc is green, the next one's gold, with its red dot at its upper right.
  const platform::Rect bought = OnFrame(*IconOf(first)->LayoutRect());
  const platform::Rect buyable = OnFrame(*next->LayoutRect());
  EXPECT_GT(Count(frame, bought, Green), 500);
  EXPECT_GT(Count(frame, buyable, Gold), 500);
  EXPECT_GT(Count(frame, {buyable.x + buyable.width * 0.6f, buyable.y + buyable.height * 0.6f, buyable.width * 0.5f,
                          buyable.height * 0.5f},
                  Red),
            50);
  // The charged line between them is gold.
  EXPECT_GT(Count(frame, {bought.x + bought.width / 2 - 6, bought.y + bought.height, 12, buyable.y - bought.y - bought.height},
                  Gold),
            20);
}

}  // namespace
