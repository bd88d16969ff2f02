#pragma once
// The base of the components that write a localised text into a text element. Without a table
// a binder shows the key itself, as a missing key would.
#include <string>

#include "Localization/VorlenLocalizationTableAsset.h"
#include "platform/core/Component.h"

namespace Vorlen::Localization {

class VrLocalizationAgent : public platform::Component {
 public:
  // Scene data.
  const GameAssets::VorlenLocalizationTableAsset* _localizationTable = nullptr;

  // Sets the text to the key's text in the chosen language.
  virtual void SetLocalization(const std::string& key) = 0;

 protected:
  std::string Lookup(const std::string& key) const {
    return _localizationTable != nullptr ? _localizationTable->GetText(key) : key;
  }
};

}  // namespace Vorlen::Localization
