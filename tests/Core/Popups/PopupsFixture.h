/*
 * Drives the popups the way the game does, by events and taps, against a scene built in code. The
 * constructor loads the shared channels; a test then saves the language or sound it wants, calls
 * Build, and only afterwards uses Open, Tap and the accessors, because the scene pointers are null
 * until then. Open raises the popup event that the agent answers with the popup registered for
 * that type, while Tap feeds the input queue at a screen position. Both step the runtime, so their
 * effects can be checked on return.
 */
#pragma once
// The main game scene's popups as the scene builds them: an event system, a canvas with the
// popup agent over the shipped popup channels, the settings popup in its standard look, an info
// popup, a text bound to a localisation key, and the battle timer that the pause must stop.
// Frames last 1/64 s so game time adds up exactly. The save store is in memory and empty.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Battle/BattleTimer.h"
#include "Core/Popup/PopupInfo.h"
#include "Core/Popup/PopupSettings.h"
#include "Core/Popup/PopupSettingsTemplate.h"
#include "Core/RunTestSupport.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Localization/LocalizationManager.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "Localization/VrLocalizationCanvas.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace popuptest {

using Tesk::Engine::Meta::PopupType;

// A power of two has an exact float value, so 64 steps add up to one second without rounding
// error.
inline constexpr float FrameSeconds = 1.f / 64.f;
// Spelled as UTF-8 bytes, so the comparison with the option's text does not depend on the encoding
// the compiler assumes for the source.
inline const std::string Korean = "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4";  // "한국어"

class PopupsTest : public ::testing::Test {
 public:
  // Nothing of the scene exists yet when this ends, which leaves the test room to change saved
  // values before any component reads them.
  PopupsTest() : db(runtest::ShippedAssetsRoot()), runtime(platform::RuntimeOptions{FrameSeconds, 12345}) {
    runtest::RegisterAll();
    platform::KeyValueStore::UseInMemory();
    language = db.Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage");
    languageChanged = db.Load<Tesk::Tools::GameEvent>("Channels/OnLanguageChanged");
    sound = db.Load<Tesk::Tools::StoredVariableInt>("Audio/MuteMasterSound");
    openPopup = db.Load<Tesk::Engine::Meta::GameEventPopupState>("Channels/PopupState");
    closePopup = db.Load<Tesk::Tools::GameEvent>("Channels/ClosePopup");
    popupOpen = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupOpen");
    popupAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupAble");
    joystick = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsJoystickEnabled");
    table = db.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/LocalizationTable");
    popupAble->SetValue(true);
    languageChanged->AddListener(Tesk::Tools::Listener<>::Of<&PopupsTest::OnLanguageRaised>(this));
  }

  // The listener is removed by building an equal one from the same method and object. This body
  // runs before any member is destroyed, so the event is still loaded here.
  ~PopupsTest() override { languageChanged->RemoveListener(Tesk::Tools::Listener<>::Of<&PopupsTest::OnLanguageRaised>(this)); }
  void OnLanguageRaised() { ++languageRaises; }

  // Builds the scene once the test has set the save store up as it needs.
  void Build() {
    using namespace platform;
    // The event system and the localization manager get nodes of their own, so a test that
    // destroys or deactivates the canvas leaves them standing.
    platform::Node::Create("EventSystem")->AddComponent<EventSystem>();
    auto& manager = platform::Node::Create("Localization")->AddComponent<Vorlen::Localization::LocalizationManager>();
    manager._localizationAsset = table;
    // All components under the canvas are wired inside this setup callback, before the single step
    // at the end of Build runs the first frame.
    Instantiate(nullptr, "Canvas", [&](Node& node) {
      node.AddComponent<Canvas>();
      node.AddComponent<CanvasScaler>();
      RectTransform::Of(node);
      canvas = &node;

      Node* label = node.CreateChild("GradeLabel");
      auto& text = label->AddComponent<Text>();
      gradeText = &text;
      auto& binder = label->AddComponent<Vorlen::Localization::VrLocalizationCanvas>();
      binder._textLabel = &text;
      binder._localizationTable = table;
      binder._onLanguageChangedEvent = languageChanged;
      binder._localizationKey = "ItemGrade_Common";

      Node* timerNode = node.CreateChild("Timer");
      timer = &timerNode->AddComponent<Vorlen::Core::BattleTimer>();
      timer->_isTimerEnd = &timerEnd;

      // No texts or label keys are passed, so the labels keep their built-in wording here. A test
      // that needs translated labels builds a second popup with keys.
      settings = &Vorlen::Core::BuildPopupSettings(
          node, {.GameLanguage = language, .OnLanguageChanged = languageChanged, .MuteMasterSound = sound, .ClosePopup = closePopup});

      Node* infoNode = node.CreateChild("PopupInfo");
      // Switched off before the component is added, so PopupInfo is never attached to an active
      // node.
      infoNode->SetActive(false);
      info = &infoNode->AddComponent<Vorlen::Core::PopupInfo>();
      Node* tutorialInfoNode = node.CreateChild("PopupInfoTutorial");
      tutorialInfoNode->SetActive(false);
      tutorialInfo = &tutorialInfoNode->AddComponent<Vorlen::Core::PopupInfo>();
      // Only this copy has its page kind set; the other info popup keeps the default.
      tutorialInfo->InfoType = Vorlen::Core::PopupInfo::PopupInfoType::Details;

      // Comes after the popups because its map takes their pointers. It sits on the canvas node
      // itself, so deactivating the canvas takes the agent along with the popups.
      agent = &node.AddComponent<Tesk::Engine::Meta::PopupAgent>();
      agent->_enabledJoystick = joystick;
      agent->_popupIsOpen = popupOpen;
      agent->_isPopupAble = popupAble;
      agent->_openPopup = openPopup;
      agent->_closePopup = closePopup;
      agent->_popups.Add(PopupType::Setting, settings);
      agent->_popups.Add(PopupType::Info, info);
      agent->_popups.Add(PopupType::InfoTutorial, tutorialInfo);
    });
    runtime.Step();
  }

  void Open(PopupType type) {
    openPopup->RaiseEvent(type);
    runtime.Step();
  }

  platform::Dropdown& Dropdown() const { return *settings->_languageDropdown; }
  platform::Toggle& SoundToggle() const { return *settings->_soundToggle; }
  // The drop-down's value is used as an unchecked index, so it must name an existing option.
  std::string ShownLanguage() const { return Dropdown().Options[static_cast<size_t>(Dropdown().Value())].Text; }

  // Uses the bounds on screen rather than in the layout, so a tap lands where the element is drawn
  // whatever the canvas scale.
  static platform::Vec2 ScreenCenter(platform::Node& node) {
    return platform::RectTransformUtility::ScreenBounds(platform::RectTransform::Of(node)).center();
  }
  // A tap as a player makes it: down one frame, up the next.
  void Tap(platform::Vec2 at) {
    platform::InputQueue::PushPointerDown(at);
    runtime.Step();
    platform::InputQueue::PushPointerUp(at);
    runtime.Step();
  }
  // The centre is worked out once, before the press, so press and release share one position even
  // if the node moves in between.
  void Tap(platform::Node& node) { Tap(ScreenCenter(node)); }
  // Opens the drop-down's list and taps the option showing `text`.
  void ChooseLanguage(const std::string& text) {
    // The ASSERTs below return from this helper only; the calling test goes on after a failure.
    Tap(Dropdown().GetNode());
    platform::Node* list = Dropdown().ListNode();
    ASSERT_NE(list, nullptr) << "the list did not open";
    // The search starts at the list, so the same word elsewhere in the popup can't be tapped by
    // mistake.
    platform::Node* option = FindText(*list, text);
    ASSERT_NE(option, nullptr) << "no option " << text;
    Tap(*option);
  }
  // Depth-first search for an exact match, the node itself before its children. It returns the
  // node holding the Text, which may lie deep inside an option, or null when nothing matches.
  static platform::Node* FindText(platform::Node& node, const std::string& text) {
    if (auto* t = node.GetComponent<platform::Text>(); t != nullptr && t->GetText() == text) return &node;
    for (size_t i = 0; i < node.ChildCount(); ++i)
      if (platform::Node* found = FindText(*node.GetChild(i), text)) return found;
    return nullptr;
  }
  // EXPECT is used because ASSERT's bare return does not compile in a function that returns a
  // reference. `path` is relative to the settings popup, as in "Panel/Close", and must exist.
  platform::Node& Child(const std::string& path) const {
    platform::Node* node = settings->GetNode().Find(path);
    EXPECT_NE(node, nullptr) << path;
    return *node;
  }

  // Declared first and therefore destroyed last, after everything that points into its assets.
  platform::AssetDatabase db;
  Tesk::Tools::StoredVariableString* language = nullptr;
  Tesk::Tools::GameEvent* languageChanged = nullptr;
  Tesk::Tools::StoredVariableInt* sound = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* openPopup = nullptr;
  Tesk::Tools::GameEvent* closePopup = nullptr;
  Tesk::Tools::RuntimeVariableBool* popupOpen = nullptr;
  Tesk::Tools::RuntimeVariableBool* popupAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* joystick = nullptr;
  // Owned by the fixture rather than loaded, so the timer's end flag starts fresh in each test.
  Tesk::Tools::RuntimeVariableBool timerEnd;
  const Vorlen::GameAssets::VorlenLocalizationTableAsset* table = nullptr;

  // Counts from construction and is never reset, so a test with several language changes compares
  // running totals.
  int languageRaises = 0;

  // Set by Build and not owned. A test that destroys the canvas or a popup must not use the
  // matching pointers afterwards.
  platform::Node* canvas = nullptr;
  platform::Text* gradeText = nullptr;
  Vorlen::Core::BattleTimer* timer = nullptr;
  Vorlen::Core::PopupSettings* settings = nullptr;
  Vorlen::Core::PopupInfo* info = nullptr;
  Vorlen::Core::PopupInfo* tutorialInfo = nullptr;
  Tesk::Engine::Meta::PopupAgent* agent = nullptr;
  // Last, so the scene is torn down while the assets and variables it uses are still alive.
  platform::Runtime runtime;
};

}  // namespace popuptest
