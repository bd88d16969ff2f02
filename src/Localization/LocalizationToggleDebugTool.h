#pragma once
// A debug button that switches the stored language between "kor" and "eng". It writes the
// language variable only: bound texts follow when they are next enabled, unless the scene links
// them to the language variable itself as their language-changed event.
#include "StateChannels/StoredVariables.h"
#include "platform/core/Component.h"

namespace Vorlen::DebugTool {

class LocalizationToggleDebugTool : public platform::Component {
 public:
  // Scene data.
  Tesk::Tools::StoredVariableString* _gameLanguage = nullptr;

  // "kor" when the language is "eng", else "eng".
  void OnClick();
};

}  // namespace Vorlen::DebugTool
