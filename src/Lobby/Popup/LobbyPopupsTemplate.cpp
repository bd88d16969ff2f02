/*
 * Builds two popups from shared helpers for the dimmed card, the title and the OK button, then
 * wires each popup component on its root. Content stays blank here: the level label starts empty,
 * and the item slots wait for PopupNewAvailableElement::Initialize to fill and show them. The OK
 * buttons and the new-available popup use the same close event, so that event, like the assets in
 * the parts, must outlive both popups.
 */
#include "Lobby/Popup/LobbyPopupsTemplate.h"

#include <string>

#include "Core/Item/ItemViewTemplate.h"
#include "Lobby/Popup/PopupNewAvailableElement.h"
#include "Localization/VrLocalizationCanvas.h"
#include "platform/core/World.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Lobby {

using platform::Node;
using platform::Vec2;

namespace {

constexpr float CardWidth = 900;
// Three slots take 3 * 270 + 2 * 10 = 830 of the row's 860 units; a fourth would need 1110 and
// overrun the card, so raising the slot count means resizing these too.
constexpr float SlotWidth = 270;
constexpr float SlotHeight = 520;
constexpr float SlotSpacing = 10;
// Canvas units per backpack cell of an item shown in a slot.
constexpr float SlotCellSize = 110;

// The popup's root (dimmer and card); the popup component goes on the root.
Node& PopupCard(Node& parent, const char* name, float height, Node*& card) {
  Node& root = Look::Spanning(parent, name, {0, 0}, {1, 1});
  auto& dim = root.AddComponent<platform::Image>();
  dim.SetColor(Look::Dim);
  card = &Look::Placed(root, "Card", {0.5f, 0.5f}, {0, 0}, {CardWidth, height});
  Look::AddCard(*card, Look::Card);
  return root;
}

void Title(Node& card, const LobbyPopupsParts& parts, const char* key, const char* text) {
  Look::AddText(Look::Placed(card, "Title", {0.5f, 1}, {0, -90}, {CardWidth - 60, 110}), parts.Texts, key, text, 72,
                Look::Ink, true);
}

// The button only raises the shared event and never hides its own card, so closing is left to
// whoever listens. The pointer is captured by value since the parts need not outlive the build; a
// null event makes the button do nothing.
void OkButton(Node& card, const LobbyPopupsParts& parts) {
  Node& ok = Look::Placed(card, "Ok", {0.5f, 0}, {0, 110}, {360, 140});
  auto& button = Look::AddButton(ok, Look::Green);
  Look::AddText(Look::Spanning(ok, "Label", {0, 0}, {1, 1}), parts.Texts, "Common_OK", "OK", 64, Look::Light, true);
  Tesk::Tools::GameEventBase<>* close = parts.ClosePopup;
  button.OnClick.AddListener([close] {
    if (close != nullptr) close->RaiseEvent();
  });
}

// A slot's label: up to two lines across the slot.
Localization::VrLocalizationCanvas& SlotText(Node& slot, const char* name, float y, float size,
                                             const LobbyPopupsParts& parts) {
  // A height of 2.4 times the font size holds two wrapped lines with some room between them: 86.4
  // units at size 36.
  Node& node = Look::Placed(slot, name, {0.5f, 0.5f}, {0, y}, {SlotWidth - 10, 2.4f * size});
  auto& label = Look::AddText(node, {}, "", "", size, Look::Ink, true);
  label.WordWrapping = true;
  // The binder writes the label's text, which stays empty until the slot's element gives it a key.
  auto& binder = node.AddComponent<Localization::VrLocalizationCanvas>();
  binder._textLabel = &label;
  binder._localizationTable = parts.Texts.Table;
  return binder;
}

}  // namespace

LobbyPopups BuildLobbyPopups(Node& parent, const LobbyPopupsParts& parts) {
  // Lives until the function returns, when both roots are already inactive. The new-available
  // popup must not refresh while it is being built, since a refresh stores the clear level as
  // handled and its items would not be offered again.
  platform::ActivationBatch batch;
  LobbyPopups made;

  Node* levelCard = nullptr;
  Node& levelRoot = PopupCard(parent, "PopupLevelUp", 640, levelCard);
  Title(*levelCard, parts, "Popup_LevelUp_Title", "Level up!");
  Node& badge = Look::Placed(*levelCard, "Badge", {0.5f, 0.5f}, {0, 20}, {240, 240});
  auto& disc = badge.AddComponent<platform::Image>();
  disc.SetSprite(&Look::DiscSprite());
  disc.SetColor(Look::Gold);
  disc.RaycastTarget = false;
  made.LevelUp = &levelRoot.AddComponent<PopupLevelUp>();
  made.LevelUp->_playerDataAsset = parts.PlayerData;
  made.LevelUp->_levelText = &Look::AddText(Look::Spanning(badge, "Level", {0, 0}, {1, 1}), {}, "", "", 140, Look::Ink, true);
  OkButton(*levelCard, parts);
  levelRoot.SetActive(false);

  Node* newCard = nullptr;
  Node& newRoot = PopupCard(parent, "PopupNewAvailable", 900, newCard);
  Title(*newCard, parts, "Popup_NewAvailable_Title", "New items available");
  made.NewAvailable = &newRoot.AddComponent<PopupNewAvailable>();
  made.NewAvailable->_vorlenData = parts.GameData;
  made.NewAvailable->_itemContainer = parts.Items;
  made.NewAvailable->_closePopupEvent = parts.ClosePopup;
  Core::ItemViewLook look;
  look.GameData = parts.GameData;
  look.CellSize = SlotCellSize;
  // The slots stand in a centred row: the ones left empty take no room.
  Node& row = Look::Placed(*newCard, "Slots", {0.5f, 0.5f}, {0, 20}, {CardWidth - 40, SlotHeight});
  auto& layout = row.AddComponent<platform::HorizontalLayoutGroup>();
  layout.ChildAlignment = platform::TextAnchor::MiddleCenter;
  layout.Spacing = SlotSpacing;
  // Slots are appended left to right, and the popup's list keeps that order. A count of zero or
  // less leaves the row empty.
  for (int i = 0; i < parts.Slots; ++i) {
    Node& slot = Look::Placed(row, "Slot" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {SlotWidth, SlotHeight});
    auto& size = slot.AddComponent<platform::LayoutElement>();
    size.PreferredWidth = SlotWidth;
    size.PreferredHeight = SlotHeight;
    auto& element = slot.AddComponent<PopupNewAvailableElement>();
    element._gameDataAsset = parts.GameData;
    // Measured from the slot's middle, the item area reaches from -140 to 160. The category above
    // starts at 205 - 43.2 = 161.8 and the name below ends at -195 + 45.6 = -149.4, so two-line
    // labels just clear it.
    Node& itemArea = Look::Placed(slot, "Item", {0.5f, 0.5f}, {0, 10}, {SlotWidth, 300});
    element._vorlenItemAgent = &Core::BuildItemView<VorlenItemAgent>(itemArea, look);
    element._categoryText = &SlotText(slot, "Category", 205, 36, parts);
    element._itemName = &SlotText(slot, "Name", -195, 38, parts);
    made.NewAvailable->_avaliableElements.emplace_back(&element);
    // Initialize switches a slot on once it has an item, so slots without one stay out of the
    // layout.
    slot.SetActive(false);
  }
  OkButton(*newCard, parts);
  newRoot.SetActive(false);
  return made;
}

}  // namespace Vorlen::Lobby
