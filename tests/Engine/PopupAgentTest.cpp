// Popups: admission by priority as a table, closing the topmost of several, the shared flags
// recomputed from what is still open, and the agent's listeners on the shared events.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

using namespace platform;
using Tesk::Engine::Meta::GameEventPopupState;
using Tesk::Engine::Meta::PopupAgent;
using Tesk::Engine::Meta::PopupBehaviour;
using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::GameEvent;
using Tesk::Tools::Listener;
using Tesk::Tools::RuntimeVariableBool;

namespace {

// A popup that journals its opening and closing work.
// A popup that journals its opening and closing work, and what the shared flags read while it
// does that work.
class TestPopup : public PopupBehaviour {
 public:
  // May stay null: Note skips a missing journal, which lets a popup be built without the fixture's
  // lists.
  std::vector<std::string>* Journal = nullptr;
  // Once this is set, both flag pointers below must be set too, since Note reads them without a
  // check.
  std::vector<std::string>* FlagsSeen = nullptr;
  const RuntimeVariableBool* PopupOpenFlag = nullptr;
  const RuntimeVariableBool* JoystickFlag = nullptr;

 protected:
  void OnEnable() override { Note("open "); }
  void OnDisable() override { Note("close "); }

 private:
  // The word passed in ends with a space, giving entries such as "open Shop" in the journal and
  // "open Info: open yes, joystick off" in FlagsSeen. The flags are read at the moment of the
  // call, so an entry shows what a popup's own code would see then.
  void Note(const char* what) {
    if (Journal != nullptr) Journal->push_back(what + GetNode().Name());
    if (FlagsSeen != nullptr)
      FlagsSeen->push_back(what + GetNode().Name() + ": open " + (PopupOpenFlag->Value() ? "yes" : "no") +
                           ", joystick " + (JoystickFlag->Value() ? "on" : "off"));
  }
};

// A smaller Priority ranks higher. The three switches are optional and positional in the table:
// Info's single true turns the joystick off, while Notice spells out the first two only to reach
// Initialized.
struct PopupSpec {
  PopupType Type;
  const char* Name;
  int Priority;
  bool DisableJoystick = false;
  bool CloseAll = false;
  bool Initialized = true;
};

// The table, in table order. Shop and Info rank equal; Setting ranks above both, LevelUp below.
const std::vector<PopupSpec> TableSpec = {
    {PopupType::Shop, "Shop", 1},
    {PopupType::Info, "Info", 1, true},
    {PopupType::Setting, "Setting", 0},
    {PopupType::LevelUp, "LevelUp", 2},
    {PopupType::NotiEmptyItem, "Notice", 0, false, false, false},
    {PopupType::BattleResult, "Result", -1, false, true},
    {PopupType::ExitConfirm, "Exit", 5, false, true},
};

class PopupAgentTest : public ::testing::Test {
 protected:
  // The flags and events are assigned to the agent inside the build callback, along with its whole
  // table, so everything is wired by the time Instantiate returns.
  void SetUp() override {
    able.SetValue(true);
    joystick.SetValue(true);
    Instantiate(nullptr, "Popups", [this](Node& root) {
      agent = &root.AddComponent<PopupAgent>();
      agent->_enabledJoystick = &joystick;
      agent->_popupIsOpen = &popupOpen;
      agent->_isPopupAble = &able;
      agent->_openPopup = &openEvent;
      agent->_closePopup = &closeEvent;
      for (const PopupSpec& spec : TableSpec) {
        Node* node = root.CreateChild(spec.Name);
        auto& popup = node->AddComponent<TestPopup>();
        popup.Journal = &journal;
        popup.FlagsSeen = &flagsSeen;
        popup.PopupOpenFlag = &popupOpen;
        popup.JoystickFlag = &joystick;
        popup.SetPriority(spec.Priority);
        popup.DisableJoystick = spec.DisableJoystick;
        popup.CloseAllPopups = spec.CloseAll;
        popup.SetInitialized(spec.Initialized);
        agent->_popups.Add(spec.Type, &popup);
        // This list follows the order of the table, so popups[0] is Shop and popups[1] is Info;
        // tests rely on those positions.
        popups.push_back(&popup);
        node->SetActive(false);
      }
    });
    // Building and deactivating the popups may already have written entries. Clearing the lists
    // and zeroing the counters before the counting listeners are added makes every test start from
    // nothing.
    journal.clear();
    flagsSeen.clear();
    joystickRaises = popupOpenRaises = 0;
    joystick.AddListener(Listener<>::Of(countJoystick));
    popupOpen.AddListener(Listener<>::Of(countPopupOpen));
  }

  void Open(PopupType type) { openEvent.RaiseEvent(type); }
  void Close() { closeEvent.RaiseEvent(); }

  // Names come out in table order, not in the order of opening: LevelUp opened before Shop still
  // reads as Shop, LevelUp. Expected lists must be written that way.
  std::vector<std::string> OpenPopups() const {
    std::vector<std::string> names;
    for (PopupBehaviour* p : popups)
      if (p->IsActivated()) names.push_back(p->GetNode().Name());
    return names;
  }
  // Asks the agent itself, so its ranking is tested and not a copy of it here. An empty string
  // stands for no open popup.
  std::string Topmost() const {
    PopupBehaviour* top = nullptr;
    return agent->TryGetActivePopup(top) ? top->GetNode().Name() : "";
  }
  // The flags as they must read for the popups now open.
  void ExpectFlagsFollowOpenPopups() {
    // Works the flags out again from the popups themselves. One open popup that disables the
    // joystick is enough to turn it off, even when it lies under another that does not.
    bool anyOpen = false, joystickOff = false;
    for (PopupBehaviour* p : popups) {
      if (!p->IsActivated()) continue;
      anyOpen = true;
      joystickOff = joystickOff || p->DisableJoystick;
    }
    EXPECT_EQ(popupOpen.Value(), anyOpen);
    EXPECT_EQ(joystick.Value(), !joystickOff);
  }

  // Members are destroyed in reverse order. The flags, events, counting functions and journals are
  // declared before the runtime so that they still exist while it is torn down, as the agent and
  // its popups hold pointers to them.
  RuntimeVariableBool joystick, popupOpen, able;
  GameEventPopupState openEvent;
  GameEvent closeEvent;
  int joystickRaises = 0, popupOpenRaises = 0;
  std::function<void()> countJoystick = [this] { ++joystickRaises; };
  std::function<void()> countPopupOpen = [this] { ++popupOpenRaises; };
  std::vector<std::string> journal;
  std::vector<std::string> flagsSeen;
  Runtime runtime;
  PopupAgent* agent = nullptr;
  std::vector<PopupBehaviour*> popups;
};

// OpenFirst is opened in order with requests allowed, so each entry must outrank the one before
// it. Allowed applies to Request alone, and TopAfter is empty when nothing should be open.
struct AdmissionCase {
  const char* Name;
  std::vector<PopupType> OpenFirst;
  PopupType Request;
  bool Allowed;
  std::vector<std::string> OpenAfter;
  const char* TopAfter;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const AdmissionCase& c, std::ostream* os) { *os << c.Name; }

class PopupAdmission : public PopupAgentTest, public ::testing::WithParamInterface<AdmissionCase> {};

TEST_P(PopupAdmission, OpensOnlyOverAPopupOfAGreaterNumber) {
  const AdmissionCase& c = GetParam();
  for (PopupType type : c.OpenFirst) Open(type);
  // Set only now, because a false value any earlier would also refuse the popups of OpenFirst.
  able.SetValue(c.Allowed);
  // If the set of open popups is the same afterwards, the request did nothing, and the counts must
  // not have moved either. Counting raises also catches a flag that was raised again without a
  // change of value.
  const std::vector<std::string> openBefore = OpenPopups();
  const int joystickBefore = joystickRaises, popupOpenBefore = popupOpenRaises;
  Open(c.Request);
  EXPECT_EQ(OpenPopups(), c.OpenAfter);
  EXPECT_EQ(Topmost(), c.TopAfter);
  ExpectFlagsFollowOpenPopups();
  if (c.OpenAfter == openBefore) {
    // A refused request changes no flag.
    EXPECT_EQ(joystickRaises, joystickBefore);
    EXPECT_EQ(popupOpenRaises, popupOpenBefore);
  }
}

// With Shop (1) open, Setting (0) opens over it, while Info (1) and LevelUp (2) are refused.
// Closing all others does not get round the ranking: Result (-1) outranks Shop and LevelUp, so
// both close and it stands alone, but Exit (5) is refused and Shop stays open. Tip is absent from
// the table, and Notice is there but not initialised, so neither opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupAdmission,
    ::testing::Values(
        AdmissionCase{"NothingOpen", {}, PopupType::Shop, true, {"Shop"}, "Shop"},
        AdmissionCase{"EqualPriorityIsRefused", {PopupType::Shop}, PopupType::Info, true, {"Shop"}, "Shop"},
        AdmissionCase{"SmallerNumberOpensOver", {PopupType::Shop}, PopupType::Setting, true, {"Shop", "Setting"},
                      "Setting"},
        AdmissionCase{"GreaterNumberIsRefused", {PopupType::Shop}, PopupType::LevelUp, true, {"Shop"}, "Shop"},
        AdmissionCase{"TheTopmostAgainDoesNothing", {PopupType::Shop}, PopupType::Shop, true, {"Shop"}, "Shop"},
        AdmissionCase{"NotAllowed", {}, PopupType::Shop, false, {}, ""},
        AdmissionCase{"NotAllowedOverAnOpenOne", {PopupType::LevelUp}, PopupType::Setting, false, {"LevelUp"},
                      "LevelUp"},
        AdmissionCase{"TypeMissingFromTheTable", {}, PopupType::Tip, true, {}, ""},
        AdmissionCase{"None", {}, PopupType::None, true, {}, ""},
        AdmissionCase{"NotInitialized", {}, PopupType::NotiEmptyItem, true, {}, ""},
        AdmissionCase{"CloseAllClosesEveryOtherFirst", {PopupType::LevelUp, PopupType::Shop},
                      PopupType::BattleResult, true, {"Result"}, "Result"},
        AdmissionCase{"CloseAllStillNeedsToRankHigher", {PopupType::Shop}, PopupType::ExitConfirm, true, {"Shop"},
                      "Shop"}),
    [](const ::testing::TestParamInfo<AdmissionCase>& info) { return std::string(info.param.Name); });

TEST_F(PopupAgentTest, CloseShutsTheTopmostOfTwoAndTheFlagSaysOneIsStillOpen) {
  Open(PopupType::Shop);
  Open(PopupType::Setting);
  ASSERT_EQ(OpenPopups(), (std::vector<std::string>{"Shop", "Setting"}));
  // Drops the two opening entries, so the journal below holds only what the close caused.
  journal.clear();

  Close();
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"Shop"});
  EXPECT_EQ(journal, std::vector<std::string>{"close Setting"});
  // Shop is still open beneath, so closing the topmost popup must not clear the flag.
  EXPECT_TRUE(popupOpen.Value());
  ExpectFlagsFollowOpenPopups();

  Close();
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_FALSE(popupOpen.Value());
  EXPECT_TRUE(joystick.Value());
}

// The flags are set before the popup's scene object changes, so a popup's opening and closing
// work already reads them as they will stay.
TEST_F(PopupAgentTest, APopupsOpeningAndClosingWorkSeesTheFlagsAlreadySet) {
  Open(PopupType::Info);     // asks for the joystick off
  Open(PopupType::Setting);  // over Info
  Close();
  Close();
  Open(PopupType::Shop);
  Open(PopupType::BattleResult);  // closes every popup first
  // Closing Setting still reads the joystick as off, because Info remains open below it. Closing
  // Info reads "open no" although Info is only just shutting. Shop reads "open yes" while it
  // closes, because Result is about to take its place and the flag must not drop in between.
  EXPECT_EQ(flagsSeen, (std::vector<std::string>{
                           "open Info: open yes, joystick off",
                           "open Setting: open yes, joystick off",
                           "close Setting: open yes, joystick off",
                           "close Info: open no, joystick on",
                           "open Shop: open yes, joystick on",
                           "close Shop: open yes, joystick on",
                           "open Result: open yes, joystick on",
                       }));
  flagsSeen.clear();
  agent->CloseAllPopup();
  EXPECT_EQ(flagsSeen, std::vector<std::string>{"close Result: open no, joystick on"});
}

TEST_F(PopupAgentTest, CloseWithNothingOpenStillSetsBothFlags) {
  // Both flags are given values that contradict an empty screen, so Close has something to
  // correct. The counters are zeroed afterwards, which keeps this preparation out of the count of
  // exactly one raise each.
  joystick.SetBaseValue(false);
  popupOpen.SetBaseValue(true);
  joystickRaises = popupOpenRaises = 0;
  Close();
  EXPECT_TRUE(joystick.Value());
  EXPECT_FALSE(popupOpen.Value());
  EXPECT_EQ(joystickRaises, 1);
  EXPECT_EQ(popupOpenRaises, 1);
}

TEST_F(PopupAgentTest, TheJoystickStaysOffWhileAPopupThatAsksForItIsOpen) {
  Open(PopupType::Info);  // asks for the joystick off
  EXPECT_FALSE(joystick.Value());
  Open(PopupType::Setting);
  EXPECT_FALSE(joystick.Value()) << "Info is still open under Setting";
  Close();
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"Info"});
  EXPECT_FALSE(joystick.Value());
  Close();
  EXPECT_TRUE(joystick.Value());
}

TEST_F(PopupAgentTest, EqualPrioritiesRankByTableOrder) {
  // Opened directly on the popups, because the agent would refuse the second of two equal
  // priorities. Info opens first and Shop still ranks as topmost, so table order decides and not
  // the order of opening.
  popups[1]->OnOpenPopup(true);  // Info
  popups[0]->OnOpenPopup(true);  // Shop, first in the table
  EXPECT_EQ(Topmost(), "Shop");
  Close();
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"Info"});
}

TEST_F(PopupAgentTest, ARequestWhileNotAllowedIsDroppedNotQueued) {
  able.SetValue(false);
  Open(PopupType::Shop);
  able.SetValue(true);
  // A few steps give a request that had been held back the chance to appear.
  runtime.Step(3);
  EXPECT_TRUE(OpenPopups().empty());
  Open(PopupType::Shop);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"Shop"});
}

TEST_F(PopupAgentTest, CloseAllDeactivatesTheWholeTableAndClearsTheFlag) {
  // LevelUp (2) has to come before Shop (1); the other way round it would be refused and only one
  // popup would be open.
  Open(PopupType::LevelUp);
  Open(PopupType::Shop);
  agent->CloseAllPopup();
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_FALSE(popupOpen.Value());
}

TEST_F(PopupAgentTest, DisablingTheAgentRemovesOnlyItsOwnListeners) {
  int othersHeard = 0;
  std::function<void()> other = [&] { ++othersHeard; };
  closeEvent.AddListener(Listener<>::Of(other));
  // One listener belongs to the agent and one to this test. After the agent is disabled, the count
  // of 1 and the later call to the test's own function show that the right one was removed.
  ASSERT_EQ(closeEvent.ListenerCount(), 2u);

  agent->SetEnabled(false);
  EXPECT_EQ(closeEvent.ListenerCount(), 1u);
  EXPECT_EQ(openEvent.TypedListenerCount(), 0u);
  Open(PopupType::Shop);
  EXPECT_TRUE(OpenPopups().empty());
  Close();
  EXPECT_EQ(othersHeard, 1);

  // Enabling again must add each listener back; the Shop request and the Close below exercise both
  // events.
  agent->SetEnabled(true);
  Open(PopupType::Shop);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"Shop"});
  Close();
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(othersHeard, 2);
  // The function is local to this test while the event belongs to the fixture, so the listener is
  // taken off before the function goes out of scope.
  closeEvent.RemoveListener(Listener<>::Of(other));
}

TEST_F(PopupAgentTest, WakingClosesAPopupLeftOpenInTheScene) {
  // This agent gets a flag of its own, starting at true, so the fixture's agent and flag play no
  // part in the result.
  RuntimeVariableBool open;
  open.SetBaseValue(true);
  PopupBehaviour* left = nullptr;
  Instantiate(nullptr, "Other agent", [&](Node& root) {
    auto& second = root.AddComponent<PopupAgent>();
    second._popupIsOpen = &open;
    // The popup is left active, unlike those in SetUp, so it is the waking agent that has to close
    // it and clear the flag.
    left = &root.CreateChild("Left open")->AddComponent<TestPopup>();
    second._popups.Add(PopupType::Tip, left);
  });
  EXPECT_FALSE(left->IsActivated());
  EXPECT_FALSE(open.Value());
}

TEST_F(PopupAgentTest, ADestroyedPopupIsSkipped) {
  Open(PopupType::Shop);
  Destroy(&popups[0]->GetNode());
  runtime.Step();
  // The fixture's list holds plain pointers, so Shop's is removed before OpenPopups can follow it.
  // The agent's table is left alone and keeps its entry for the destroyed popup.
  popups.erase(popups.begin());
  Close();
  Open(PopupType::Shop);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_FALSE(popupOpen.Value());
  // LevelUp ranks below Shop and would be refused if the destroyed popup still counted as open.
  Open(PopupType::LevelUp);
  EXPECT_EQ(OpenPopups(), std::vector<std::string>{"LevelUp"});
}

}  // namespace
