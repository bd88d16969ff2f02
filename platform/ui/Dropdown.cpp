/*
 * Keeps a chosen index into the options and builds the pop-up nodes that let the user change it. A
 * left click toggles between Show and Hide; a click on an item goes through SetValue to Set, which
 * clamps, updates the caption and notifies, and Hide then takes the pop-up down. The _list handle
 * alone records whether the list is open. The items are built from Options inside Show, so options
 * changed while the list is open do not appear in it until it is opened again.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <array>

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIMath.h"

namespace platform {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const auto& t : texts) Options.push_back({t, nullptr});
  RefreshShownValue();
}

// The index goes back to 0 without OnValueChanged being invoked, even when another option was
// chosen.
void Dropdown::ClearOptions() {
  Options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* caption) {
  _caption = caption;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  Text* caption = _caption.Get();
  if (caption == nullptr) return;
  // Options is public and can shrink without _value following, and index 0 is itself out of range
  // while it is empty; both cases give an empty caption.
  bool valid = _value >= 0 && _value < static_cast<int>(Options.size());
  caption->SetText(valid ? Options[static_cast<size_t>(_value)].Text : std::string());
}

void Dropdown::Set(int value, bool notify) {
  int count = static_cast<int>(Options.size());
  // With no options the upper bound would be -1, which std::clamp does not allow, so that case is
  // split off. With 3 options, 7 becomes 2 and -1 becomes 0.
  value = count == 0 ? 0 : std::clamp(value, 0, count - 1);
  if (value == _value) {
    // The text behind an unchanged index may have been edited, so the caption is refreshed even
    // though no event follows.
    RefreshShownValue();
    return;
  }
  _value = value;
  RefreshShownValue();
  if (notify) OnValueChanged.Invoke(_value);
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) Hide();
  else Show();
}

void Dropdown::Show() {
  if (IsExpanded() || !IsActiveAndEnabled() || !IsInteractable() || Options.empty()) return;
  Canvas* canvas = Canvas::Find(GetNode());
  if (canvas == nullptr) return;
  Node& root = canvas->RootCanvas()->GetNode();
  RectTransform& rootRect = RectTransform::Of(root);

  // The drop-down's rectangle in the root canvas's units.
  std::array<Vec2, 4> corners;
  RectTransform::Of(GetNode()).GetWorldCorners(corners);
  // World corners go through the inverse of the root's transform, so the sizes and positions below
  // hold whatever scale lies between the two nodes.
  Affine2 toRoot = rootRect.LocalToWorld().Inverse();
  for (Vec2& c : corners) c = toRoot.Apply(c);
  Rect own = ui::BoundsOf(corners);
  float itemHeight = ItemHeight > 0 ? ItemHeight : own.height;
  Rect rootLocal = rootRect.GetRect();

  // The blocker comes before the list because raycasts favour what is walked later: the items must
  // win over a blocker that covers the whole canvas.
  Node* blocker = root.CreateChild("Blocker");
  RectTransform& blockerRect = RectTransform::Of(*blocker);
  blockerRect.SetAnchors({0, 0}, {1, 1});
  blockerRect.SetSizeDelta({0, 0});
  blockerRect.SetAnchoredPosition({0, 0});
  blocker->AddComponent<Image>().SetColor(Color::Clear());
  auto& blockerButton = blocker->AddComponent<Button>();
  blockerButton.Transition = TransitionMode::None;
  blockerButton.OnClick.AddListener([this] { Hide(); });
  _blocker = blocker;

  Node* list = root.CreateChild("Dropdown List");
  RectTransform& listRect = RectTransform::Of(*list);
  listRect.SetAnchors({0, 0}, {0, 0});
  listRect.SetPivot({0, 1});
  listRect.SetSizeDelta({own.width, itemHeight * static_cast<float>(Options.size())});
  // The anchor is the root's bottom-left corner and the pivot the list's top-left, so the root's
  // minimum is subtracted. With a root starting at (-960, -540) and a drop-down whose bottom-left
  // is (-100, 40), the list's top-left goes to (860, 580).
  listRect.SetAnchoredPosition({own.xMin() - rootLocal.xMin(), own.yMin() - rootLocal.yMin()});
  auto& panel = list->AddComponent<Image>();
  panel.SetSprite(ListSprite);
  panel.SetColor(ListColor);
  _list = list;

  for (size_t i = 0; i < Options.size(); ++i) {
    const OptionData& option = Options[i];
    bool selected = static_cast<int>(i) == _value;
    Node* item = list->CreateChild("Item " + std::to_string(i) + ": " + option.Text);
    RectTransform& itemRect = RectTransform::Of(*item);
    itemRect.SetAnchors({0, 1}, {1, 1});
    itemRect.SetPivot({0.5f, 1});
    itemRect.SetSizeDelta({0, itemHeight});
    // Items hang down from the panel's top edge: at a height of 40, item 2 starts at -80.
    itemRect.SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
    auto& background = item->AddComponent<Image>();
    background.SetSprite(option.Image);
    background.SetColor(selected ? SelectedItemColor : ListColor);
    auto& button = item->AddComponent<Button>();
    int index = static_cast<int>(i);
    // The value is set first, so OnValueChanged listeners still see the list as expanded. Choosing
    // the current option closes the list without an event.
    button.OnClick.AddListener([this, index] {
      SetValue(index);
      Hide();
    });
    Node* label = item->CreateChild("Label");
    RectTransform& labelRect = RectTransform::Of(*label);
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({-20, 0});
    labelRect.SetAnchoredPosition({0, 0});
    auto& text = label->AddComponent<Text>();
    text.SetText(option.Text);
    text.FontSize = ItemFontSize;
    text.SetColor(ItemTextColor);
    text.Alignment = TextAnchor::MiddleLeft;
    text.RaycastTarget = false;
    if (ItemBuilder) ItemBuilder(*item, option, selected);
  }
}

void Dropdown::Hide() {
  if (Node* list = _list.Get()) {
    // Deactivating first takes the nodes out of drawing and raycasts at once, whenever the
    // destruction itself takes place.
    list->SetActive(false);
    Destroy(list);
  }
  if (Node* blocker = _blocker.Get()) {
    blocker->SetActive(false);
    Destroy(blocker);
  }
  _list.Reset();
  _blocker.Reset();
}

void Dropdown::OnDisable() {
  // The pop-up hangs under the root canvas, not under this node, so it would stay on screen when
  // the drop-down is disabled. Its button listeners also hold a raw pointer to this object.
  Hide();
  Selectable::OnDisable();
}

}  // namespace platform
