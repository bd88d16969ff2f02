/*
 * Writes the looked-up text into the label, or nothing when the label is gone.
 */
#include "Localization/VrLocalization.h"

namespace Vorlen::Localization {

void VrLocalization::SetLocalization(const std::string& key) {
  if (platform::Text* label = _textLabel.Get()) label->SetText(Lookup(key));
}

}  // namespace Vorlen::Localization
