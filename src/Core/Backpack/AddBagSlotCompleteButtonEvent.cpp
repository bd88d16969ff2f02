/*
 * Resets the button on enable, tints it and answers its clicks, skipping any splitter, graphic,
 * text or event that is unset.
 */
#include "Core/Backpack/AddBagSlotCompleteButtonEvent.h"

namespace Vorlen::Core {

void AddBagSlotCompleteButtonEvent::OnEnable() {
  if (Tesk::Tools::BooleanEventSplitter* splitter = _buttonEventSplitter.Get()) splitter->OnValueChanged(false);
}

void AddBagSlotCompleteButtonEvent::InActiveButton(bool isInActive) {
  const platform::Color colour = isInActive ? InActiveColor : ActiveColor;
  if (platform::Text* text = _text.Get()) text->SetColor(colour);
  if (platform::Graphic* image = _image.Get()) image->SetColor(colour);
}

void AddBagSlotCompleteButtonEvent::OnAddBagSlotCompleteButtonClicked() {
  if (_addBagSlotCompleteEvent != nullptr) _addBagSlotCompleteEvent->RaiseEvent();
  // Read after the raise, so a count lowered during it is seen: 2 left keeps the current contents,
  // 0 or less restores the defaults.
  const bool ended = _expandSlotCount == nullptr || _expandSlotCount->Value() <= 0;
  if (ended && _changeButtonContentsDefault != nullptr) _changeButtonContentsDefault->RaiseEvent();
}

}  // namespace Vorlen::Core
