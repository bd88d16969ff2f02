#pragma once
// The scene's localisation manager: the way to a text for code that has no bound text
// component. Found through its scene singleton; forwards to the table asset. Without a table
// it answers the key itself, as a missing key would.
#include <string>

#include "Localization/VorlenLocalizationTableAsset.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"

namespace Vorlen::Localization {

class LocalizationManager : public Tesk::Tools::WeakBehaviourSingleton<LocalizationManager> {
 public:
  // Scene data.
  const GameAssets::VorlenLocalizationTableAsset* _localizationAsset = nullptr;

  std::string GetText(const std::string& key) const;
  std::string GetText(const std::string& key, const std::string& language) const;
};

}  // namespace Vorlen::Localization
