/*
 * Loads the saved language and sound switch into the controls on opening, and writes the player's
 * changes back. OnEnable takes a pause hold that OnDisable drops. One map from option text to
 * language code serves both loading and storing, so the order of the drop-down's options does not
 * matter.
 */
#include "Core/Popup/PopupSettings.h"

#include "platform/util/Log.h"

namespace Vorlen::Core {

PopupSettings::PopupSettings()
    : _languageStrings{{"English", "eng"}, {"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", "kor"}} {}  // "한국어"

void PopupSettings::OnEnable() {
  SelectSavedLanguage();
  // The audio manager counts any non-zero switch as sound on, so the toggle does too: a switch
  // saved as 2 would otherwise show off while the sound plays.
  if (_soundToggle && _muteMasterSound != nullptr) _soundToggle->SetIsOnWithoutNotify(_muteMasterSound->Value() != 0);
  _pause.reset();
  // The hold lasts as long as the optional is filled, so resetting it or destroying the popup ends
  // this popup's pause.
  _pause.emplace();
}

void PopupSettings::OnDisable() { _pause.reset(); }

void PopupSettings::SelectSavedLanguage() {
  if (!_languageDropdown || _gameLanguage == nullptr) return;
  const std::string saved = _gameLanguage->Value();
  const auto& options = _languageDropdown->Options;
  for (size_t i = 0; i < options.size(); ++i) {
    auto found = _languageStrings.find(options[i].Text);
    if (found != _languageStrings.end() && found->second == saved) {
      _languageDropdown->SetValueWithoutNotify(static_cast<int>(i));
      return;
    }
  }
}

void PopupSettings::OnLanguageChange() {
  if (!_languageDropdown || _gameLanguage == nullptr) return;
  const int index = _languageDropdown->Value();
  const auto& options = _languageDropdown->Options;
  if (index < 0 || static_cast<size_t>(index) >= options.size()) return;
  auto found = _languageStrings.find(options[index].Text);
  if (found == _languageStrings.end()) {
    platform::Log::Error("The language option '" + options[index].Text + "' names no language");
    return;
  }
  const std::string& code = found->second;
  if (code == _gameLanguage->Value()) return;
  _gameLanguage->SetValue(code);
  // Reading the value back is how a refused write is noticed.
  if (_gameLanguage->Value() != code) {
    platform::Log::Warning("The language '" + code + "' could not be saved; the language stays as it was");
    // This sets the drop-down without notifying, so the handler is not entered again.
    SelectSavedLanguage();
    return;
  }
  // Raised after the write, so a listener that reads the stored language gets the new one.
  if (_onLanguageChangedEvent != nullptr) _onLanguageChangedEvent->RaiseEvent();
}

void PopupSettings::OnSoundSettingChange() {
  if (!_soundToggle || _muteMasterSound == nullptr) return;
  _muteMasterSound->SetValue(_soundToggle->IsOn() ? 1 : 0);
}

void PopupSettings::OnNotificationChange() {}

}  // namespace Vorlen::Core
