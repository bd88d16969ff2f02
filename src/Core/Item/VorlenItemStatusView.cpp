/*
 * Fills, places and closes the item tooltip in answer to one shared event. Each raise hands the
 * view's definition and degree to a private item, places the panel with their help, then writes
 * the texts and shows the body. LateUpdate closes the tooltip of a destroyed view. Labels, groups
 * and rects are looked up through handles at each use, and a missing one just skips its part.
 */
#include "Core/Item/VorlenItemStatusView.h"

#include <cmath>
#include <cstdio>

#include "Core/Item/VorlenItemAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Global/Vorlen.h"
#include "StateChannels/Listener.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

namespace {

using Tesk::Tools::Listener;
using ShowListener = Listener<platform::Handle<VorlenItemAgent>>;

// The search resumes behind the inserted text, so a replacement holding the token is not replaced
// again. `from` must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

template <class E>
std::string NameOf(E value) {
  const auto name = platform::EnumName(value);
  // A value without a name becomes its number, giving a key such as "emoji_7".
  return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

}  // namespace

std::string VorlenItemStatusView::FormatOneDecimal(float value) {
  // Rounding to tenths comes first because printf may round an exact half to the even digit: 1.25
  // goes to 12.5, 13 and then 1.3, where printf alone could give 1.2.
  const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", rounded);
  return text;
}

void VorlenItemStatusView::OnEnable() {
  // Remembered so that OnDisable reaches the same event even if the scene field changes in
  // between.
  _listeningTo = _showStatusViewEvent;
  if (_listeningTo != nullptr) _listeningTo->AddListener(ShowListener::Of<&VorlenItemStatusView::ShowStatusView>(this));
}

void VorlenItemStatusView::OnDisable() {
  // Only this tooltip's own listener, from the event it was added to: the event is shared with
  // the item views and whoever else listens.
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(ShowListener::Of<&VorlenItemStatusView::ShowStatusView>(this));
  _listeningTo = nullptr;
}

void VorlenItemStatusView::LateUpdate() {
  // A handle whose object is gone keeps its raw pointer but tests false; a reset one has no
  // pointer. Hide resets it, so this fires once per lost view.
  if (_shownView.RawPointer() != nullptr && !_shownView) Hide();
}

bool VorlenItemStatusView::IsShown() const {
  const platform::Node* body = _statusView.Get();
  return body != nullptr && body->ActiveSelf();
}

void VorlenItemStatusView::Hide() {
  _shownView.Reset();
  if (platform::Node* body = _statusView.Get(); body != nullptr && body->ActiveSelf()) body->SetActive(false);
}

void VorlenItemStatusView::ShowStatusView(const platform::Handle<VorlenItemAgent>& gameItemAgent) {
  VorlenItemAgent* view = gameItemAgent.Get();
  const GameAssets::VorlenItemDataAsset* data = view != nullptr ? view->ItemData() : nullptr;
  if (data == nullptr) {
    Hide();
    return;
  }
  _shownView = gameItemAgent;
  // The private item must be filled before SetPosition, which reads it to choose the offset. A
  // view without an item counts as unturned.
  _item.SetItemData(data);
  _item.SetDegree(view->Item() != nullptr ? view->Item()->Degree() : 0);
  if (view->SlotLayoutRect != nullptr) SetPosition(*view->SlotLayoutRect);

  const platform::Color gradeColor = _gameDataAsset != nullptr ? _gameDataAsset->GetGradeColor(data->Grade) : platform::Color::White();
  if (Localization::VrLocalizationCanvas* title = _titleText.Get()) {
    if (data->Name.empty()) {
      if (platform::Text* label = title->Text()) label->SetText("");
    } else {
      title->SetLocalization(data->Name);
    }
    title->SetColor(gradeColor);
  }

  if (Localization::VrLocalizationCanvas* category = _itemCategoryText.Get()) {
    if (platform::Text* label = category->Text()) label->SetText(" ");
    if (data->Category != VorlenItemCategory::None) category->SetLocalization("emoji_" + NameOf(data->Category));
  }

  if (Localization::VrLocalizationCanvas* description = _descriptionText.Get()) {
    platform::Text* label = description->Text();
    if (data->Description.empty()) {
      if (label != nullptr) label->SetText("");
    } else {
      description->SetLocalization(data->Description);
    }
    // The token is replaced in the text the label holds now, so this has to follow
    // SetLocalization.
    if (label != nullptr) {
      std::string text = label->GetText();
      ReplaceAll(text, "{Cooldown}", FormatOneDecimal(data->Cooldown));
      label->SetText(std::move(text));
    }
  }

  // One item can follow another without the tooltip closing, so the last weapon's figures are put
  // away first.
  if (platform::Node* weapons = _weaponGroup.Get()) weapons->SetActive(false);
  if (data->Category == VorlenItemCategory::Weapon || data->Category == VorlenItemCategory::Pet) {
    if (platform::Text* cooldown = _weaponCoolDownText.Get()) cooldown->SetText(FormatOneDecimal(data->Cooldown) + "s");
    if (platform::Text* damage = _weaponDamageText.Get())
      damage->SetText(std::to_string(data->LowDamage) + " ~ " + std::to_string(data->HighDamage));
    if (platform::Node* weapons = _weaponGroup.Get()) weapons->SetActive(true);
  }

  if (Localization::VrLocalizationCanvas* grade = _itemGradeText.Get()) {
    grade->SetLocalization("ItemGrade_" + NameOf(data->Grade));
    grade->SetColor(gradeColor);
  }

  if (platform::Node* body = _statusView.Get()) body->SetActive(true);
}

bool VorlenItemStatusView::TopRowHasEquipCell() const {
  if (_item.ItemData == nullptr) return false;
  const int degree = _item.Degree();
  const auto& cells = _item.ItemData->GetSlots(degree);
  // The column count must be the turned one: a 3 x 2 shape turned by 90 has 2 columns, so only
  // cells 0 and 1 form its top row.
  const int cols = _item.ItemData->GetCol(degree);
  for (int i = 0; i < cols && i < static_cast<int>(cells.size()); ++i)
    if (cells[static_cast<size_t>(i)] != nullptr && cells[static_cast<size_t>(i)]->SlotType == ItemSlotType::Equip) return true;
  return false;
}

void VorlenItemStatusView::SetPosition(const platform::RectTransform& targetRect) {
  platform::RectTransform* panel = _layoutRect.Get();
  if (panel == nullptr) return;
  platform::Node& panelNode = panel->GetNode();

  const platform::Vec2 pivot = targetRect.GetNode().Position();
  // How far the target's top edge stands above its pivot on screen, whichever way it is turned.
  const float topWorld = GetBoundingBox(targetRect).Max().y - pivot.y;
  const platform::Node* parent = panelNode.Parent();
  // Anchored positions count in the parent's units, so the world height is divided by its scale:
  // 150 under scale 0.5 with offset 70 lifts the panel by 300 + 70 = 370. A missing parent or zero
  // scale counts as 1, which avoids dividing by zero.
  const float parentScale = parent != nullptr && parent->LossyScale().y != 0 ? parent->LossyScale().y : 1.f;
  panel->SetPosition(pivot);
  const float offset = TopRowHasEquipCell() ? _noChainOffsetY : _chainOffsetY;
  panel->SetAnchoredPosition(panel->AnchoredPosition() + platform::Vec2(0, topWorld / parentScale + offset));

  const platform::RectTransform* bound = _boundLayoutRect.Get();
  if (bound == nullptr) return;
  const Bounds b = GetBoundingBox(*bound);
  const Bounds t = GetBoundingBox(*panel);
  if (b.Contains(t.Min()) && b.Contains(t.Max())) return;
  // With the bound from 0 to 1000 and the tooltip from -40 to 360, x shifts by +40. A tooltip
  // larger than the bound is lined up with its left or bottom edge and sticks out on the other
  // side.
  platform::Vec2 shift;
  if (t.Min().x < b.Min().x)
    shift.x = b.Min().x - t.Min().x;
  else if (t.Max().x > b.Max().x)
    shift.x = -(t.Max().x - b.Max().x);
  if (t.Min().y < b.Min().y)
    shift.y = b.Min().y - t.Min().y;
  else if (t.Max().y > b.Max().y)
    shift.y = -(t.Max().y - b.Max().y);
  panel->SetPosition(panel->Position() + shift);
}

}  // namespace Vorlen::Core
