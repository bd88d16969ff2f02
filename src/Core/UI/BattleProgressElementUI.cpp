/*
 * Passes the text and the lit state on to the scene's label and splitter, skipping whichever is
 * absent.
 */
#include "Core/UI/BattleProgressElementUI.h"

namespace Vorlen::Core {

void BattleProgressElementUI::Initialize(const std::string& text) {
  if (platform::Text* label = _text.Get()) label->SetText(text);
}

void BattleProgressElementUI::TurnOn(bool isOn) {
  if (Tesk::Tools::BooleanEventSplitter* splitter = _turnOn.Get()) splitter->OnValueChanged(isOn);
}

}  // namespace Vorlen::Core
