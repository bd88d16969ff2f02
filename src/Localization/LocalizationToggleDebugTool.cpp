/*
 * Flips the stored language on a click; any value but "eng", even an empty one, turns into "eng".
 */
#include "Localization/LocalizationToggleDebugTool.h"

namespace Vorlen::DebugTool {

void LocalizationToggleDebugTool::OnClick() {
  if (_gameLanguage == nullptr) return;
  _gameLanguage->SetValue(_gameLanguage->Value() == "eng" ? "kor" : "eng");
}

}  // namespace Vorlen::DebugTool
