/*
 * Builds the rest popup's node tree in code and wires its buttons. The root holds a dimmer and,
 * over it, a panel with the title, the description and two cards made by one shared helper.
 * Events, looks and texts come in through the parts structure and are handed on to the popup and
 * its choices. Tapping a card selects it, its Take button asks for the item, and the dimmer clears
 * the selection.
 */
#include "Core/Popup/PopupBattleRestEventTemplate.h"

#include "Engine/Util/ScreenParts.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;
using namespace RunScreen;

namespace {

constexpr Vec2 PanelSize{980, 1120};
constexpr Vec2 CardSize{430, 660};
constexpr float CardRow = 0.46f;
// The two columns mirror each other about the middle, as 0.27 + 0.73 = 1; moving one card means
// moving the other to match.
constexpr float LeftColumn = 0.27f;
constexpr float RightColumn = 0.73f;
constexpr Vec2 TakeSize{300, 110};
// The item view's place on its card and the room it fills there, up to twice its size.
constexpr float ItemRow = 0.6f;
constexpr Vec2 ItemRoom{340, 380};
constexpr float MaxItemScale = 2;

// One choice: a card that selects it, its highlight, its item view and its Take button.
PopupRestEventItemElement& Choice(Node& panel, const char* name, float column, PopupBattleRestEvent& popup,
                                  const PopupBattleRestEventParts& parts) {
  Node& card = PinnedElement(panel, name, {column, CardRow}, CardSize);
  auto& background = AddPanel(card, CardColour);
  auto& select = card.AddComponent<platform::Button>();
  select.SetTargetGraphic(&background);
  auto& element = card.AddComponent<PopupRestEventItemElement>();
  element._showItemTooltip = parts.ShowItemTooltip;
  element._acquireItemEvent = parts.AcquireItem;
  element._closePopupEvent = parts.ClosePopup;
  element._restEvent = &popup;

  // The highlight is 16 units wider and higher than the card, which leaves a rim of 8 on each
  // side. It and the face ignore raycasts, so that taps reach the card's own button.
  Node& highlight = StretchedElement(card, "Selected");
  platform::RectTransform::Of(highlight).SetSizeDelta({16, 16});
  AddPanel(highlight, GoldColour).RaycastTarget = false;
  highlight.SetActive(false);
  // The card's own background over the highlight, so only a gold rim shows.
  Node& face = StretchedElement(card, "Face");
  AddPanel(face, CardColour).RaycastTarget = false;
  element._onSelectItem = &highlight;

  // The spot has no size and only marks where the item view sits; the room the view may fill is
  // given to the element separately.
  Node& itemSpot = PinnedElement(card, "ItemSpot", {0.5f, ItemRow}, {0, 0});
  element._itemRoom = ItemRoom;
  element._maxItemScale = MaxItemScale;
  auto& view = BuildItemView<VorlenItemAgent>(itemSpot, parts.ItemLook);
  element._itemAgent = &view;

  platform::Button& take =
      AddTextButton(card, "Take", {0.5f, 0.11f}, TakeSize, "Take", GoColour, parts.Texts, "Ingame_Rest_Take");
  // The listeners hold handles instead of references, so a click that arrives after the popup or
  // the card is destroyed does nothing.
  platform::Handle<PopupBattleRestEvent> owner(&popup);
  platform::Handle<PopupRestEventItemElement> self(&element);
  // Both choices are let go before this one is selected. The other way round, the tap would undo
  // its own selection.
  select.OnClick.AddListener([owner, self] {
    if (owner) owner->OnDeSelectEvent();
    if (self) self->OnSelectItem();
  });
  take.OnClick.AddListener([self] {
    if (self) self->OnClickAcquireItem();
  });
  return element;
}

}  // namespace

PopupBattleRestEvent& BuildPopupBattleRestEvent(Node& parent, const PopupBattleRestEventParts& parts) {
  Node& root = StretchedElement(parent, "PopupBattleRestEvent");
  // The root is switched off before the component is added, so OnEnable does not run while the
  // container, the close event and the choices are still unset.
  root.SetActive(false);
  auto& popup = root.AddComponent<PopupBattleRestEvent>();
  popup._itemContainerAsset = parts.ItemContainer;
  popup._closePopupEvent = parts.ClosePopup;

  // The dimmer takes the touches meant for the game behind, and lets go of both choices.
  Node& dimmer = StretchedElement(root, "Dimmer");
  auto& dim = dimmer.AddComponent<platform::Image>();
  dim.SetColor(Dim);
  auto& letGo = dimmer.AddComponent<platform::Button>();
  letGo.SetTargetGraphic(&dim);
  // The dimmer is a button only to receive taps, so it shows no change of look when pressed.
  letGo.Transition = platform::Selectable::TransitionMode::None;
  platform::Handle<PopupBattleRestEvent> self(&popup);
  letGo.OnClick.AddListener([self] {
    if (self) self->OnDeSelectEvent();
  });

  // Added after the dimmer, so the panel is drawn over it and its cards get their taps first.
  Node& panel = PinnedElement(root, "Panel", {0.5f, 0.5f}, PanelSize);
  AddPanel(panel, PanelColour);
  AddText(PinnedElement(panel, "Title", {0.5f, 0.92f}, {800, 110}), "Rest", 80, GoldColour, true, parts.Texts,
          "Ingame_Rest_Title");
  AddText(PinnedElement(panel, "Description", {0.5f, 0.84f}, {860, 70}), "Choose one to take.", 44, LabelColour, false,
          parts.Texts, "Ingame_Rest_Desc");
  popup._leftItemAgent = &Choice(panel, "Left", LeftColumn, popup, parts);
  popup._rightItemAgent = &Choice(panel, "Right", RightColumn, popup, parts);
  // The popup is handed back still inactive; activating its root is what starts an opening.
  return popup;
}

}  // namespace Vorlen::Core
