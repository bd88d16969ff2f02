#pragma once
// Writes a key's text into a world-space text (a text on a world-space canvas) when asked. It
// does not follow language changes; its caller sets it again.
#include "Localization/VrLocalizationAgent.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen::Localization {

class VrLocalization : public VrLocalizationAgent {
 public:
  // Scene data.
  platform::Handle<platform::Text> _textLabel;

  void SetLocalization(const std::string& key) override;
};

}  // namespace Vorlen::Localization
