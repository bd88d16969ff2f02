// In Korean no label shows its English text: the lobby with its panels and settings, and a run's
// shop, battle and result. Played through the input queue.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameFixture.h"
#include "e2e/RunPlayer.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace e2e {
namespace {

constexpr int Second = FramesPerSecond;

// The English of every table entry whose Korean differs: such a text on a Korean screen is a
// label that does not follow the language.
std::set<std::string> EnglishOnlyTexts() {
  std::ifstream file(runtest::ShippedAssetsRoot() / "Localization/LocalizationTable.json");
  const nlohmann::json table = nlohmann::json::parse(file).at("table");
  std::set<std::string> english;
  for (const auto& [key, entry] : table.items())
    if (entry.value("eng", "") != entry.value("kor", "")) english.insert(entry.value("eng", ""));
  return english;
}

std::vector<std::string> EnglishOnScreen(const std::set<std::string>& english) {
  std::vector<std::string> found;
  platform::World::Get().ForEachComponent([&](platform::Component* c) {
    auto* text = dynamic_cast<platform::Text*>(c);
    if (text != nullptr && text->IsActiveAndEnabled() && english.count(text->GetText()) != 0)
      found.push_back(text->GetNode().Name() + ": " + text->GetText());
  });
  return found;
}

class KoreanScreens : public GameTest {
 protected:
  KoreanScreens() {
    ReturningPlayer();
    Store().SetString(Keys::Language, "kor");
  }
  const std::set<std::string> english = EnglishOnlyTexts();
  RunPlayer run{*player};
};

TEST_F(KoreanScreens, TheLobbyItsMasteryPanelAndItsSettingsShowNoEnglishLabel) {
  Open("Lobby");
  ASSERT_TRUE(player->WaitForNode("Canvas/Lobby/Panels/BattlePanel/View/Play", 30 * Second));
  ASSERT_TRUE(player->WaitUntil("the lobby to let go of touch",
                                [] { return !testsupport::ScenePlayer::FindNode("Canvas/TouchBlock/Cover"); }, 20 * Second));
  EXPECT_EQ(EnglishOnScreen(english), std::vector<std::string>{});
  player->Frames(Second);
  player->Tap("Canvas/Lobby/BottomBar/Mastery");
  ASSERT_TRUE(player->WaitForNode("Canvas/Lobby/Panels/MasteryPanel", 2 * Second));
  player->Frames(Second);
  EXPECT_EQ(EnglishOnScreen(english), std::vector<std::string>{});
  player->Tap("Canvas/Lobby/TopBar/Settings");
  ASSERT_TRUE(player->WaitForNode("Canvas/Popups/PopupSettings", Second));
  player->Frames(Second / 2);
  EXPECT_EQ(EnglishOnScreen(english), std::vector<std::string>{});
}

TEST_F(KoreanScreens, ARunsShopBattleAndResultShowNoEnglishLabel) {
  Open("MainGame");
  ASSERT_TRUE(run.WaitForShop());
  // An offer selected shows its buy button and the item's tooltip.
  const std::string offer = std::string(Paths::Shop) + "/Panel/Offers/Offer0";
  player->Tap(offer);
  ASSERT_TRUE(player->WaitForNode(offer + "/Buy", Second));
  EXPECT_EQ(EnglishOnScreen(english), std::vector<std::string>{});
  player->Tap(Paths::ShopClose);
  ASSERT_TRUE(player->WaitForNodeGone(Paths::Shop, Second));
  EXPECT_EQ(EnglishOnScreen(english), std::vector<std::string>{});
  // The battle and its result, whichever it is.
  run.PlaceStoredItems();
  EXPECT_NE(run.Fight([](const auto&, RunPlayer&) { return 0; }), Outcome::None) << run.JournalText();
  EXPECT_EQ(EnglishOnScreen(english), std::vector<std::string>{});
}

}  // namespace
}  // namespace e2e
