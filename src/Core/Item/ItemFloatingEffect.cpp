/*
 * Turns an effect kind and a number into a localised message and hands it to that kind's
 * floating-text pool. The component puts itself into a run-time variable in Start, and item views
 * reach it through there.
 */
#include "Core/Item/ItemFloatingEffect.h"

#include "Localization/LocalizationManager.h"

namespace Vorlen::Core {

void ItemFloatingEffect::Start() {
  if (_floatingEffect != nullptr) _floatingEffect->SetValue(platform::Handle<ItemFloatingEffect>(this));
}

std::string ItemFloatingEffect::FormatSigned(int value) {
  if (value > 0) return "+" + std::to_string(value);
  return std::to_string(value);
}

std::string ItemFloatingEffect::FormatMessage(const std::string& key, int value) {
  const auto* manager = Localization::LocalizationManager::Instance();
  std::string text = manager != nullptr ? manager->GetText(key) : key;
  const std::string number = FormatSigned(value);
  static const std::string Placeholder = "{0}";
  // The search resumes behind the inserted number, so replaced text is not scanned again: with 5,
  // "{0} now, {0} later" becomes "+5 now, +5 later".
  for (size_t at = text.find(Placeholder); at != std::string::npos; at = text.find(Placeholder, at + number.size()))
    text.replace(at, Placeholder.size(), number);
  return text;
}

void ItemFloatingEffect::ShowFloatingEffect(platform::Vec2 position, int value, BackpackItemEffectType effectType) {
  const auto key = _localizationFloatingTexts.find(effectType);
  if (key == _localizationFloatingTexts.end()) return;
  const auto pool = _floatingEffects.find(effectType);
  if (pool == _floatingEffects.end() || !pool->second) return;
  pool->second->DisplayFloatingText(position, FormatMessage(key->second, value));
}

}  // namespace Vorlen::Core
