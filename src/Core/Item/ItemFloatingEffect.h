#pragma once
// The floating numbers of item effects ("+5" over a potion that healed): one floating-text pool
// and one localised text per effect kind. The text holds "{0}" where the signed number goes.
// Publishes itself through its run-time variable when it starts, so item views find it.
#include <map>
#include <string>

#include "Core/Item/BackpackItemEffectType.h"
#include "Core/UI/FloatingText/FloatingTextPool.h"
#include "CustomSO/Variable/RuntimeVariableItemFloatingEffect.h"
#include "platform/core/Component.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class ItemFloatingEffect : public platform::Component {
 public:
  // Scene data.
  GameAssets::RuntimeVariableItemFloatingEffect* _floatingEffect = nullptr;
  // A pool destroyed before this component counts as absent.
  std::map<BackpackItemEffectType, platform::Handle<FloatingTextPool>> _floatingEffects;
  std::map<BackpackItemEffectType, std::string> _localizationFloatingTexts;

  // Shows the kind's text with `value` at a world point; a kind without a text key or without
  // a pool shows nothing.
  void ShowFloatingEffect(platform::Vec2 position, int value, BackpackItemEffectType effectType);

  // The number as the texts show it: a sign on non-zero values, "0" for zero.
  static std::string FormatSigned(int value);
  // The message of one kind: the localised text with every "{0}" replaced by the number.
  // Without a localisation manager the key itself stands in, as for a key the table lacks.
  static std::string FormatMessage(const std::string& key, int value);

 protected:
  void Start() override;
};

}  // namespace Vorlen::Core
