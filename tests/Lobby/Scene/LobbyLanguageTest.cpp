// The lobby's texts follow a language change the player makes in the settings popup while the
// lobby is open: the bar's labels, the panel titles, the play button, the stage pages, and an
// open mastery tooltip; the choice is kept after a restart.
#include "Lobby/Scene/LobbySceneFixture.h"
#include "StateChannels/StoredVariables.h"

namespace lobbyscene {
namespace {

struct Texts {
  std::string Battle, Mastery, Play, StageName, StageLevel, MasteryTitle, Tooltip;
};

class LobbyLanguageTest : public LobbySceneTest {
 protected:
  Texts Now() {
    Texts t;
    t.Battle = TextAt("Canvas/Lobby/BottomBar/Battle/Label");
    t.Mastery = TextAt("Canvas/Lobby/BottomBar/Mastery/Label");
    t.Play = TextAt(std::string(Paths::Play) + "/Label");
    if (auto* carousel = Carousel(); carousel != nullptr && carousel->Page(1) != nullptr) {
      t.StageName = carousel->Page(1)->_nameText->GetText();
      t.StageLevel = carousel->Page(1)->_levelNameText->GetText();
    }
    return t;
  }

  void ChooseLanguage(const char* option) {
    player->Tap(Paths::SettingsButton);
    ASSERT_TRUE(player->WaitForNode(Paths::Settings));
    player->Tap(std::string(Paths::Settings) + "/Panel/LanguageDropdown");
    const std::string item = std::string("Canvas/Dropdown List/") + option;
    ASSERT_TRUE(player->WaitForNode(item));
    player->Tap(item);
    player->Tap(std::string(Paths::Settings) + "/Panel/Close");
    ASSERT_TRUE(player->WaitForNodeGone(Paths::Settings));
  }
};

TEST_F(LobbyLanguageTest, TextsFollowALanguageChosenInTheSettingsPopupWhileTheLobbyIsOpen) {
  Store().SetString("GameLanguage", "kor");
  ClearStage(0);
  ShownEverything();
  EnterLobby();
  player->Frames(60);
  Texts korean = Now();
  EXPECT_EQ(korean.Battle, "전투");
  EXPECT_EQ(korean.Play, "출발");
  EXPECT_EQ(korean.StageName, "속삭이는 숲");

  // A node's tooltip stays open over the mastery panel while the language changes.
  player->Tap(Paths::MasteryTab);
  player->Frames(60);
  TapIcon(GameData().Masteries.At(1).Normal[0]);
  ASSERT_TRUE(player->WaitForNode(Paths::Tooltip));
  EXPECT_EQ(TextAt(std::string(Paths::Tooltip) + "/Card/Name"), "최대 체력 +150");
  EXPECT_EQ(TextAt("Canvas/Lobby/Panels/MasteryPanel/Title"), "특성");

  ChooseLanguage("Item 0: English");
  EXPECT_EQ(Store().GetString("GameLanguage"), "eng");
  EXPECT_TRUE(Shown(Paths::Tooltip));
  EXPECT_EQ(TextAt(std::string(Paths::Tooltip) + "/Card/Name"), "Max HP +150");
  EXPECT_EQ(TextAt("Canvas/Lobby/Panels/MasteryPanel/Title"), "Mastery");
  EXPECT_EQ(TextAt("Canvas/Lobby/BottomBar/Mastery/Label"), "Mastery");

  player->Tap(Paths::BattleTab);
  player->Frames(30);
  Texts english = Now();
  EXPECT_EQ(english.Battle, "Battle");
  EXPECT_EQ(english.Play, "Play");
  EXPECT_EQ(english.StageName, "Whispering Woods");
  EXPECT_EQ(english.StageLevel, "Stage 1");

  Restart();
  EnterLobby();
  player->Frames(60);
  EXPECT_EQ(Now().Battle, "Battle") << "the choice is kept";
}

TEST_F(LobbyLanguageTest, StagePagesChangeLanguageWhileShown) {
  Store().SetString("GameLanguage", "eng");
  ClearStage(0);
  ShownEverything();
  EnterLobby();
  player->Frames(60);
  ASSERT_EQ(Now().StageName, "Whispering Woods");
  ChooseLanguage("Item 1: \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4");  // "한국어"
  EXPECT_EQ(Now().StageName, "속삭이는 숲");
  EXPECT_EQ(Now().StageLevel, "스테이지 1");
  EXPECT_EQ(Now().Play, "출발");
}

}  // namespace
}  // namespace lobbyscene
