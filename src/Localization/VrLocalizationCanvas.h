#pragma once
// Writes a key's text into a canvas text and keeps it in the chosen language: each time it is
// enabled it refreshes from its key, and while enabled it refreshes on every raise of the
// language-changed event.
//
// A text set through SetLocalization with another key is replaced by the text of the bound key
// at the next refresh; with an empty bound key a refresh changes nothing, so such a text stays
// in the old language until its caller sets it again.
//
// The listener is removed from the event it was added to, even when the event field was changed
// while the component was enabled.
#include <string>

#include "Localization/VrLocalizationAgent.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "platform/util/Math.h"

namespace Vorlen::Localization {

class VrLocalizationCanvas : public VrLocalizationAgent {
 public:
  // Scene data.
  platform::Handle<platform::Text> _textLabel;
  Tesk::Tools::GameEventBase<>* _onLanguageChangedEvent = nullptr;
  std::string _localizationKey;

  platform::Text* Text() const { return _textLabel.Get(); }
  void SetLocalization(const std::string& key) override;
  // Sets the text from the bound key, when it is not empty.
  void Refresh();
  void SetColor(platform::Color color);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tesk::Tools::GameEventBase<>* _listeningTo = nullptr;
};

}  // namespace Vorlen::Localization
