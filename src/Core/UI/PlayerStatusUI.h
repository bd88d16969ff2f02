#pragma once
// The player's HP and mana bars with their numbers, on the run's screen.
//
//   Start      waits (once a frame) for a run manager that reports Initialized, then follows the
//              player unit's remaining HP and remaining mana: the current values at once, then
//              every change redraws; the subscriptions end with the component
//   OnEnable   waits the same way, then redraws once
// Both waits end quietly when the component is destroyed.
//
// Refresh(unit):
//   HP bar     remaining HP between 0 and Hp
//   mana bar   remaining mana between 0 and the unit's Mana in the manage phase, its battle mana
//              in any other mode
//   texts      "remaining / Hp" and the remaining mana, whole numbers with group separators
// A bar is an image filled from the left: the share (current - min) / (max - min), held to
// [0, 1], and empty when the range is empty.
#include <string>

#include "Core/Battle/Unit/Unit.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Core {

class PlayerStatusUI : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::Image> _hpGauge;
  platform::Handle<platform::Image> _manaGauge;
  platform::Handle<platform::Text> _hpText;
  platform::Handle<platform::Text> _manaText;

  void Refresh(const Unit& unit);

  // The share of a bar that is filled.
  static float GaugeFill(int current, int minimum, int maximum);
  // A whole number with "," between groups of three digits: 12345 reads "12,345".
  static std::string FormatN0(int value);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  platform::Task<> SubscribeWhenReady(platform::CancellationToken token);
  platform::Task<> RefreshWhenReady(platform::CancellationToken token);
  void RefreshPlayer();

  platform::CancellationToken _token;
  platform::Subscription _hpSubscription;
  platform::Subscription _manaSubscription;
};

}  // namespace Vorlen::Core
