#pragma once
// The standard look of the settings popup, built in code where an editor would hold it: a
// dimmer over the whole screen that takes every touch, and a panel with a title, the language
// drop-down, the sound and notification toggles and a close button. The controls' value changes
// are bound to the popup's handlers; the close button raises the shared close event, so the
// popup agent closes it like any other popup.
//
//   auto& settings = BuildPopupSettings(*canvasNode, {.GameLanguage = language, ...});
//   agent._popups.Add(PopupType::Setting, &settings);
//
// The popup is built inactive, as popups are authored; the agent opens it.
#include <string>

#include "Core/Popup/PopupSettings.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "StateChannels/GameEventBase.h"
#include "StateChannels/StoredVariables.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

struct PopupSettingsParts {
  Tesk::Tools::StoredVariableString* GameLanguage = nullptr;
  Tesk::Tools::GameEventBase<>* OnLanguageChanged = nullptr;
  Tesk::Tools::StoredVariableInt* MuteMasterSound = nullptr;
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  std::string Title = "Settings";
  std::string LanguageLabel = "Language";
  std::string SoundLabel = "Sound";
  std::string NotificationLabel = "Notifications";
  // When set, each label whose key is not empty shows the key's text in the chosen language
  // instead, and follows the language-changed event while the popup is open.
  const GameAssets::VorlenLocalizationTableAsset* Texts = nullptr;
  std::string TitleKey = {};
  std::string LanguageLabelKey = {};
  std::string SoundLabelKey = {};
  std::string NotificationLabelKey = {};
};

// Builds the popup on a new child of `parent` stretched over it (a canvas, or a node covering
// one) and wires the popup's scene fields.
PopupSettings& BuildPopupSettings(platform::Node& parent, const PopupSettingsParts& parts);

}  // namespace Vorlen::Core
