// The tooltip channel's file: registered under its class name, it loads empty; a file that
// tries to name a node is refused with its position, since a node is a scene object.
#include <gtest/gtest.h>

#include "Core/RunTestSupport.h"
#include "Meta/Mastery/MasteryAssets.h"
#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"

namespace {

class MasteryTooltipChannelTest : public runtest::MemoryAssetsTest {
 protected:
  MasteryTooltipChannelTest() { Vorlen::Lobby::RegisterMasteryAssets(db.Types()); }
};

TEST_F(MasteryTooltipChannelTest, LoadsEmptyAndRefusesANamedValue) {
  auto* channel = Add<Vorlen::Lobby::RuntimeVariableMasteryTooltipData>(
      "Channels/MasteryTooltip", R"({"type": "RuntimeVariableMasteryTooltipData"})");
  ASSERT_NE(channel, nullptr);
  EXPECT_FALSE(channel->Value().HasNode());
  EXPECT_EQ(channel->Value().MasteryData(), nullptr);
  EXPECT_FALSE(channel->Value().IsActiveUnlockButton());

  db.AddMemoryAsset("Channels/Named", R"({"type": "RuntimeVariableMasteryTooltipData", "value": "Icon"})");
  const auto error = runtest::LoadError(db, "Channels/Named");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find("scene object"), std::string::npos) << error->what();
}

}  // namespace
