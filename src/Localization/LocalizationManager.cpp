/*
 * Forwards both lookups to the table asset; the one without a language leaves the choice to the
 * table, the other passes the caller's through.
 */
#include "Localization/LocalizationManager.h"

namespace Vorlen::Localization {

std::string LocalizationManager::GetText(const std::string& key) const {
  return _localizationAsset != nullptr ? _localizationAsset->GetText(key) : key;
}

std::string LocalizationManager::GetText(const std::string& key, const std::string& language) const {
  return _localizationAsset != nullptr ? _localizationAsset->GetText(key, language) : key;
}

}  // namespace Vorlen::Localization
