#pragma once
// The settings popup: the player chooses the language and switches the sound on or off while
// the game stands still.
//
//   opening   selects the drop-down option of the saved language (the first option whose code
//             matches; with none the selection stays), sets the sound toggle from the saved
//             switch, and takes a pause hold: the time scale reads 0 while the popup is open
//   closing   releases the hold (also when the popup is destroyed while open); another part's
//             pause, or a time scale set elsewhere, is left as it was
//
// The language drop-down's option texts are the keys of LanguageStrings ("English" -> "eng",
// "한국어" -> "kor"). A choice is stored at once through the stored variables; there is no
// confirm step. The handlers are bound to the controls' value changes by the scene builder; the
// controls are set without notifying when the popup opens, so opening never writes the save.
#include <map>
#include <optional>
#include <string>

#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "StateChannels/GameEventBase.h"
#include "StateChannels/StoredVariables.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Toggle.h"

namespace Vorlen::Core {

class PopupSettings : public Tesk::Engine::Meta::PopupBehaviour {
 public:
  PopupSettings();

  // Scene data.
  Tesk::Tools::StoredVariableString* _gameLanguage = nullptr;
  Tesk::Tools::GameEventBase<>* _onLanguageChangedEvent = nullptr;
  platform::Handle<platform::Dropdown> _languageDropdown;
  // The saved sound switch: 1 = sound on, 0 = off; the audio manager applies it.
  Tesk::Tools::StoredVariableInt* _muteMasterSound = nullptr;
  platform::Handle<platform::Toggle> _soundToggle;
  platform::Handle<platform::Toggle> _notificationToggle;

  // Option text -> language code.
  const std::map<std::string, std::string>& LanguageStrings() const { return _languageStrings; }

  // The drop-down's choice: stores its language and raises the language-changed event, unless
  // it is the saved language already. An option text that names no language is logged as a data
  // error and changes nothing. When the save store refuses the write, nothing is raised and the
  // drop-down goes back to the saved language, so it never shows a choice that was not kept.
  void OnLanguageChange();
  // Stores 1 when the sound toggle is on, 0 when it is off.
  void OnSoundSettingChange();
  // The notification switch controls nothing yet; its state is not stored.
  void OnNotificationChange();

  // True while this popup holds the game paused.
  bool IsPausing() const { return _pause.has_value(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SelectSavedLanguage();

  std::map<std::string, std::string> _languageStrings;
  std::optional<platform::PauseHold> _pause;
};

}  // namespace Vorlen::Core
