/*
 * Turns HP, mana and shield numbers into bar scales and badge state. The gauge methods get a fill
 * from the static functions and pass it to ScaleX, so the arithmetic needs no node. Handles are
 * resolved anew on each call.
 */
#include "Core/Battle/Unit/UnitStatusUIView.h"

#include <algorithm>
#include <string>

#include "platform/core/Node.h"

namespace Vorlen::Core {
namespace {

void ScaleX(platform::Node* bar, float x) {
  // The height scale is set to 1 on every redraw, so a bar set up with another one loses it.
  if (bar != nullptr) bar->SetLocalScale({x, 1});
}

}  // namespace

float UnitStatusUIView::HpFill(int hp, int maxHp) {
  // A unit whose maximum is 0 or less has nothing to show but an empty bar.
  if (hp <= 0 || maxHp <= 0) return 0;
  // Cast before dividing, as integer division would turn 50 of 200 into 0 instead of 0.25.
  return static_cast<float>(hp) / static_cast<float>(maxHp);
}

float UnitStatusUIView::ManaFill(int remainMana, int maxMana) {
  if (maxMana <= 0) return 0;
  // 2 of 5 gives 0.4, while 7 of 5 is cut from 1.4 to 1.
  return std::min(static_cast<float>(remainMana) / static_cast<float>(maxMana), 1.f);
}

void UnitStatusUIView::ActiveGaugeView(bool active) {
  if (platform::Node* gauges = _gaugeView.Get()) gauges->SetActive(active);
}

void UnitStatusUIView::ActiveManaGaugeView(bool active) {
  if (Tesk::Tools::BooleanEventSplitter* splitter = _manaGaugeActive.Get()) splitter->OnValueChanged(active);
}

void UnitStatusUIView::RefreshHpGauge(int hp, int maxHp) { ScaleX(_hpGauge.Get(), HpFill(hp, maxHp)); }

void UnitStatusUIView::RefreshManaGauge(int remainMana, int maxMana) { ScaleX(_manaGauge.Get(), ManaFill(remainMana, maxMana)); }

void UnitStatusUIView::RefreshShieldView(int shield) {
  if (platform::Node* badge = _shieldView.Get()) badge->SetActive(shield > 0);
  if (platform::Text* text = _shieldText.Get()) text->SetText(std::to_string(shield));
}

}  // namespace Vorlen::Core
