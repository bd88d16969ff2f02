/*
 * Ties one label to one key between enable and disable. Both the enable and the event go through
 * Refresh, so they share its empty-key check and the base class's lookup.
 */
#include "Localization/VrLocalizationCanvas.h"

#include "StateChannels/Listener.h"

namespace Vorlen::Localization {

void VrLocalizationCanvas::SetLocalization(const std::string& key) {
  if (platform::Text* label = _textLabel.Get()) label->SetText(Lookup(key));
}

void VrLocalizationCanvas::Refresh() {
  if (_localizationKey.empty()) return;
  SetLocalization(_localizationKey);
}

void VrLocalizationCanvas::SetColor(platform::Color color) {
  if (platform::Text* label = _textLabel.Get()) label->SetColor(color);
}

void VrLocalizationCanvas::OnEnable() {
  Refresh();
  // Remembered separately from the scene field, because OnDisable must detach from this very
  // event.
  _listeningTo = _onLanguageChangedEvent;
  if (_listeningTo != nullptr) _listeningTo->AddListener(Tesk::Tools::Listener<>::Of<&VrLocalizationCanvas::Refresh>(this));
}

void VrLocalizationCanvas::OnDisable() {
  if (_listeningTo != nullptr)
    _listeningTo->RemoveListener(Tesk::Tools::Listener<>::Of<&VrLocalizationCanvas::Refresh>(this));
  _listeningTo = nullptr;
}

}  // namespace Vorlen::Localization
