// The info popups (the HUD's and the tutorial's copy) announce their opening and closing
// through their callback lists, whichever kind of page they show, and never pause the game.
#include <string>
#include <vector>

#include "Core/Popups/PopupsFixture.h"

namespace {

using popuptest::PopupType;

class PopupInfoTest : public popuptest::PopupsTest {};

TEST_F(PopupInfoTest, OpeningAndClosingAreAnnouncedInOrder) {
  Build();
  std::vector<std::string> journal;
  for (auto* popup : {info, tutorialInfo}) {
    const std::string name = popup->GetNode().Name();
    popup->_enableEvent.Bind([&journal, name] { journal.push_back("open " + name); });
    popup->_closeEvent.Bind([&journal, name] { journal.push_back("close " + name); });
  }
  const struct {
    PopupType Type;
    const char* Name;
  } cases[] = {{PopupType::Info, "PopupInfo"}, {PopupType::InfoTutorial, "PopupInfoTutorial"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    journal.clear();
    Open(c.Type);
    EXPECT_EQ(journal, std::vector<std::string>{std::string("open ") + c.Name});
    EXPECT_TRUE(popupOpen->Value());
    EXPECT_EQ(platform::Time::TimeScale(), 1.f);
    runtime.Step(10);
    EXPECT_EQ(journal.size(), 1u) << "announced once per opening";
    closePopup->RaiseEvent();
    runtime.Step();
    EXPECT_EQ(journal, (std::vector<std::string>{std::string("open ") + c.Name, std::string("close ") + c.Name}));
    EXPECT_FALSE(popupOpen->Value());
  }
}

}  // namespace
