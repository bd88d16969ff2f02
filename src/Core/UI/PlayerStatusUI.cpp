#include "Core/UI/PlayerStatusUI.h"

#include <algorithm>

#include "Core/GameAgent/MainGameManager.h"
#include "platform/core/Waits.h"

namespace Vorlen::Core {

namespace {

bool RunReady() {
  const MainGameManager* manager = MainGameManager::Instance();
  return manager != nullptr && manager->Initialized() && manager->PlayerUnit() != nullptr;
}

}  // namespace

void PlayerStatusUI::Awake() { _token = GetCancellationTokenOnDestroy(); }

void PlayerStatusUI::Start() { platform::Forget(SubscribeWhenReady(_token)); }

void PlayerStatusUI::OnEnable() { platform::Forget(RefreshWhenReady(_token)); }

platform::Task<> PlayerStatusUI::SubscribeWhenReady(platform::CancellationToken token) {
  co_await platform::WaitUntil(RunReady, token);
  // The unit outlives every delivery of its own values, so the observers may hold it plainly;
  // the subscriptions end with this component or with the unit, whichever goes first.
  Unit* unit = MainGameManager::Instance()->PlayerUnit().get();
  _hpSubscription = unit->RemainHpObservable().Subscribe([this, unit](const int&) { Refresh(*unit); });
  _manaSubscription = unit->RemainManaObservable().Subscribe([this, unit](const int&) { Refresh(*unit); });
}

platform::Task<> PlayerStatusUI::RefreshWhenReady(platform::CancellationToken token) {
  co_await platform::WaitUntil(RunReady, token);
  RefreshPlayer();
}

void PlayerStatusUI::RefreshPlayer() {
  const MainGameManager* manager = MainGameManager::Instance();
  if (manager != nullptr && manager->PlayerUnit() != nullptr) Refresh(*manager->PlayerUnit());
}

void PlayerStatusUI::Refresh(const Unit& unit) {
  const MainGameManager* manager = MainGameManager::Instance();
  const bool managing = manager != nullptr && manager->GameMode() == MainGameMode::Manage;
  const int maxMana = managing ? unit.Mana() : unit.BattleMana;
  if (platform::Image* bar = _hpGauge.Get()) bar->FillAmount = GaugeFill(unit.RemainHp(), 0, unit.Hp);
  if (platform::Image* bar = _manaGauge.Get()) bar->FillAmount = GaugeFill(unit.RemainMana(), 0, maxMana);
  if (platform::Text* text = _hpText.Get()) text->SetText(FormatN0(unit.RemainHp()) + " / " + FormatN0(unit.Hp));
  if (platform::Text* text = _manaText.Get()) text->SetText(FormatN0(unit.RemainMana()));
}

float PlayerStatusUI::GaugeFill(int current, int minimum, int maximum) {
  if (maximum <= minimum) return 0;
  // In double, so a range as wide as int's holds no overflow.
  const double share = (static_cast<double>(current) - minimum) / (static_cast<double>(maximum) - minimum);
  return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

std::string PlayerStatusUI::FormatN0(int value) {
  // Widened first, so the smallest int has a magnitude to print.
  const long long wide = value;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string out;
  if (wide < 0) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace Vorlen::Core
