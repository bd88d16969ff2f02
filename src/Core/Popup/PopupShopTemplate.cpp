/*
 * Builds the shop popup as a tree of nodes and hands the pieces to the components that drive it.
 * BuildPopupShop makes the inactive root, the dimmer and the panel, then calls BuildOffer once per
 * offer card. Taps leave through shared events for close, release and reroll, and through handles
 * for selecting and buying. Changes come back through the texts, the grade colour event, the
 * true/false splitters and the state feedbacks bound here. The sprites are function statics,
 * because images take them by address.
 */
#include "Core/Popup/PopupShopTemplate.h"

#include <algorithm>
#include <string>

#include "Core/Item/ItemViewTemplate.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/core/Component.h"
#include "Engine/Util/ScreenParts.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/Feedbacks.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::AddLabel;
using Tesk::Engine::AddPicture;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;
using RunScreen::Localize;
using ElementState = PopupShopElement::ElementState;

namespace {

const Color Dim{0, 0, 0, 0.35f};
const Color PanelColour = Color::FromRgba8(52, 44, 40);
const Color CardColour = Color::FromRgba8(86, 72, 62);
const Color LabelColour = Color::FromRgba8(244, 236, 220);
const Color HighlightColour = Color::FromRgba8(255, 214, 92);
const Color BuyColour = Color::FromRgba8(92, 170, 88);
const Color RerollColour = Color::FromRgba8(84, 128, 196);
const Color CloseColour = Color::FromRgba8(196, 78, 72);
// Not fully opaque, so a sold item still shows faintly through its cover.
const Color SoldOutCover{0.08f, 0.06f, 0.05f, 0.78f};

// The panel covers the top of the screen, above the backpack; rows stand at fractions of its
// height, in canvas units of the 1080 x 1920 screen.
constexpr Vec2 PanelAnchor{0.5f, 0.765f};
// Around the anchor above, the panel spans 0.765 * 1920 = 1468.8 plus and minus 410, about 1059 to
// 1879, which leaves some 41 units free at the top of the screen.
constexpr Vec2 PanelSize{1000, 820};
// Rows count from the panel's bottom edge and must not run into each other. In units of its 820
// height the reroll button takes about 28 to 128, the hint 134 to 194, the cards 208 to 678 and
// the title 700 to 800, so a taller card needs new rows.
constexpr float TitleRow = 0.915f;
constexpr float OfferRow = 0.54f;
constexpr float RerollRow = 0.095f;

// An offer card, and the box its item is fitted into (an item of one cell shows at full size,
// a longer one smaller).
constexpr Vec2 CardSize{290, 470};
// Three cards take 3 * 290 + 2 * 30 = 930 of the panel's 1000 units. A fourth would need 1250, so
// a larger OfferCount calls for a smaller card or a wider panel.
constexpr float CardGap = 30;
constexpr Vec2 ItemBox{240, 260};
// On the 470 high card the item box reaches from about 138 to 398, between the buy button, which
// ends near 100, and the grade band, which starts near 424.
constexpr float ItemRow = 0.57f;
constexpr float PriceRow = 0.11f;
constexpr Vec2 BuyButtonSize{250, 96};

// The sliced border of 30 is wider than the corner radius of 24 and the widest outline of 10, so
// corners and outline keep their shape when the middle is stretched to a card or a button.
const platform::Sprite& MakePanelSprite(platform::Sprite& s, const char* name, Color fill, Color outline, float outlineWidth) {
  s.Name = name;
  s.Kind = platform::SpriteKind::Panel;
  s.Shape = platform::SpriteShape::Rounded;
  s.PixelSize = {128, 128};
  s.CornerRadius = 24;
  s.BorderLeft = s.BorderBottom = s.BorderRight = s.BorderTop = 30;
  s.Fill = fill;
  s.Outline = outline;
  s.OutlineWidth = outlineWidth;
  return s;
}

// White, so an image's colour is the panel's colour.
const platform::Sprite& RoundedPanel() {
  // The first static is the storage that images point to; the second makes MakePanelSprite run
  // once, on the first call. The other panel sprites follow the same pattern.
  static platform::Sprite sprite;
  static const platform::Sprite& made = MakePanelSprite(sprite, "ShopPanel", Color::White(), Color::Clear(), 0);
  return made;
}

// The lit frame of a selected card: an outline only.
const platform::Sprite& FrameSprite() {
  static platform::Sprite sprite;
  static const platform::Sprite& made = MakePanelSprite(sprite, "ShopCardFrame", Color::Clear(), Color::White(), 10);
  return made;
}

// Button faces in their own colours, so a tint can grey them.
const platform::Sprite& BuyFace() {
  static platform::Sprite sprite;
  static const platform::Sprite& made = MakePanelSprite(sprite, "ShopBuy", BuyColour, Color::Clear(), 0);
  return made;
}

const platform::Sprite& RerollFace() {
  static platform::Sprite sprite;
  static const platform::Sprite& made = MakePanelSprite(sprite, "ShopReroll", RerollColour, Color::Clear(), 0);
  return made;
}

const platform::Sprite& CloseFace() {
  static platform::Sprite sprite;
  static const platform::Sprite& made = MakePanelSprite(sprite, "ShopClose", CloseColour, Color::Clear(), 0);
  return made;
}

// The name doubles as the "already filled" mark: callers come through here on each use, and a
// sprite with a name is returned unchanged. A new emoji sprite therefore needs its own static and
// a name that isn't empty.
const platform::Sprite& EmojiSprite(platform::Sprite& s, const char* name, const char* glyph, Color fill) {
  if (!s.Name.empty()) return s;
  s.Name = name;
  s.Kind = platform::SpriteKind::Emoji;
  s.Shape = platform::SpriteShape::Circle;
  s.PixelSize = {96, 96};
  s.Fill = fill;
  s.Glyph = glyph;
  s.GlyphScale = 0.78f;
  return s;
}

const platform::Sprite& CoinSprite() {
  static platform::Sprite sprite;
  return EmojiSprite(sprite, "ShopCoin", "\xF0\x9F\xAA\x99", Color::FromRgba8(236, 180, 60));  // coin
}

const platform::Sprite& RerollSprite() {
  static platform::Sprite sprite;
  return EmojiSprite(sprite, "ShopRerollIcon", "\xF0\x9F\x94\x84", Color::Clear());  // arrows in a circle
}

// Scales the offer's item view so the item's cells fit the card's item box.
class OfferItemFit : public platform::Component {
 public:
  platform::Handle<VorlenGameItemAgent> View;

 protected:
  // Fits again each frame, after the updates, so a new item put into the view by a roll is picked
  // up without any event. With no item the last scale stays until the next one arrives.
  void LateUpdate() override {
    const VorlenGameItemAgent* view = View.Get();
    const GameAssets::VorlenItemDataAsset* data = view != nullptr ? view->ItemData() : nullptr;
    // Also keeps the divisions below away from a zero column or row count.
    if (data == nullptr || data->Cols <= 0 || data->Rows <= 0) return;
    const float cell = ItemViewLook{}.CellSize;
    // One factor for both axes keeps the cells square, and the cap of 1 stops small items from
    // growing. If a cell were 100 units, an item of 3 columns and 1 row would get min(1, 240 /
    // 300, 260 / 100) = 0.8.
    const float scale = std::min({1.f, ItemBox.x / (cell * static_cast<float>(data->Cols)), ItemBox.y / (cell * static_cast<float>(data->Rows))});
    GetNode().SetLocalScale({scale, scale});
  }
};

// The colour multiplies the sprite's fill: white panels take `colour` as it is, while the button
// faces, which carry their own fill, are passed white.
platform::Image& AddPanelImage(Node& node, const platform::Sprite& sprite, Color colour) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(&sprite);
  image.Type = platform::ImageType::Sliced;
  image.SetColor(colour);
  return image;
}

// A button that raises `event` when clicked.
platform::Button& EventButton(Node& node, platform::Graphic& face, Tesk::Tools::GameEvent* event) {
  auto& button = node.AddComponent<platform::Button>();
  button.SetTargetGraphic(&face);
  // The event pointer is copied into the listener, so the event must outlive the button. A null
  // event gives a button that does nothing.
  button.OnClick.AddListener([event] {
    if (event != nullptr) event->RaiseEvent();
  });
  return button;
}

// A coin at the left of the node (`width` canvas units wide) and a number after it.
platform::Text& CoinAmount(Node& node, float width, float size, Color colour) {
  // With width 150 and size 50 the gap is 10, the coin's centre lies at 25 / 150 and the text gets
  // the remaining 90 units, centred at 105 / 150 = 0.7. `width` must exceed 1.2 * size, or no room
  // is left for the number.
  const float gap = size * 0.2f;
  AddPicture(PinnedElement(node, "Coin", {size / 2 / width, 0.5f}, {size, size}), &CoinSprite(), Color::White());
  const float textWidth = width - size - gap;
  auto& text = AddLabel(PinnedElement(node, "Amount", {(size + gap + textWidth / 2) / width, 0.5f}, {textWidth, size * 1.2f}), "",
                        size, colour, true);
  text.Alignment = platform::TextAnchor::MiddleLeft;
  return text;
}

// The feedback sequence of one state: the named parts shown or hidden at once, and a punch of
// the card's scale where the state asks for it.
platform::FeedbackPlayer& StateFeedback(Node& card, bool buy, bool frame, bool soldOut, bool punch, Node& buyNode,
                                        Node& frameNode, Node& soldOutNode) {
  auto& player = card.AddComponent<platform::FeedbackPlayer>();
  // Each sequence sets all three parts, including those it hides, so a state looks the same
  // whichever state came before it.
  const auto set = [&player](Node& target, bool state) {
    auto& feedback = player.Add<platform::SetActiveFeedback>();
    feedback.Target = &target;
    feedback.State = state;
  };
  set(buyNode, buy);
  set(frameNode, frame);
  set(soldOutNode, soldOut);
  if (punch) player.Add<platform::ScalePunchFeedback>().Punch = {0.08f, 0.08f};
  return player;
}

// Wires one card completely before returning it. The order of the children matters for what covers
// what: the sold-out cover comes after the item and price, and the buy button after the price it
// hides.
PopupShopElement& BuildOffer(Node& offers, int index, int count, PopupShop& shop, const PopupShopParts& parts) {
  // Centres the row on the middle of the panel. For three offers the step is 320 / 1000 = 0.32,
  // giving 0.18, 0.5 and 0.82; a single offer lands on 0.5.
  const float x = 0.5f + (static_cast<float>(index) - static_cast<float>(count - 1) / 2) * (CardSize.x + CardGap) / PanelSize.x;
  Node& card = PinnedElement(offers, ("Offer" + std::to_string(index)).c_str(), {x, 0.5f}, CardSize);
  auto& element = card.AddComponent<PopupShopElement>();
  element._coin = parts.Coin;
  element._addCoinEvent = parts.AddCoin;
  element._analyticsBuyItemEvent = parts.AnalyticsBuyItem;
  element._gameDataAsset = parts.GameData;
  element._acquireItemEvent = parts.AcquireItem;
  element._expandSlotCount = parts.ExpandSlotCount;
  element._costTextFormat = parts.CostTextFormat;

  auto& face = AddPanelImage(card, RoundedPanel(), CardColour);
  auto& select = card.AddComponent<platform::Button>();
  select.SetTargetGraphic(&face);
  // A handle rather than a reference, so a click that comes after the element is gone is dropped.
  platform::Handle<PopupShopElement> self(&element);
  select.OnClick.AddListener([self] {
    if (self) self->OnClick();
  });

  // The grade band across the top of the card takes the grade colour.
  Node& band = PinnedElement(card, "Grade", {0.5f, 0.93f}, {CardSize.x - 28, 26});
  auto& bandImage = AddPanelImage(band, RoundedPanel(), Color::White());
  // Keeps the band out of hit tests, so it doesn't stand between a tap and the card's button. The
  // sold-out cover and the frame do the same.
  bandImage.RaycastTarget = false;
  element._changeGradeColorEvent.Bind([&bandImage](const Color& colour) { bandImage.SetColor(colour); });

  Node& holder = PinnedElement(card, "Item", {0.5f, ItemRow}, {0, 0});
  ItemViewLook look;
  look.GameData = parts.GameData;
  auto& view = BuildItemView<VorlenGameItemAgent>(holder, look, "View");
  // The scale goes on the holder, a point without size at the middle of the item box, so the item
  // shrinks around that point and the view's own transform is left alone.
  holder.AddComponent<OfferItemFit>().View = &view;
  view._itemStatusView = parts.ShowItemTooltip;
  element.vorlenGameItemAgent = &view;

  Node& price = PinnedElement(card, "Price", {0.5f, PriceRow}, {150, 80});
  element._costText = &CoinAmount(price, 150, 50, LabelColour);

  Node& soldOut = StretchedElement(card, "SoldOut");
  auto& cover = AddPanelImage(soldOut, RoundedPanel(), SoldOutCover);
  cover.RaycastTarget = false;
  Localize(AddLabel(PinnedElement(soldOut, "Label", {0.5f, 0.5f}, {CardSize.x, 90}), parts.SoldOutLabel, 50, LabelColour, true),
           parts.Texts, "Ingame_Shop_SoldOut");
  // The cover, the frame and the buy button start hidden, matching the Initialize feedback, until
  // a first feedback plays.
  soldOut.SetActive(false);

  Node& frame = PinnedElement(card, "Selected", {0.5f, 0.5f}, {CardSize.x + 14, CardSize.y + 14});
  AddPanelImage(frame, FrameSprite(), HighlightColour).RaycastTarget = false;
  frame.SetActive(false);

  Node& buy = PinnedElement(card, "Buy", {0.5f, PriceRow}, BuyButtonSize);
  auto& buyFace = AddPanelImage(buy, BuyFace(), Color::White());
  auto& buyButton = buy.AddComponent<platform::Button>();
  buyButton.SetTargetGraphic(&buyFace);
  platform::Handle<PopupShop> shopHandle(&shop);
  // Buying goes through the shop and names no offer. That works because the Selected feedback
  // alone shows this button.
  buyButton.OnClick.AddListener([shopHandle] {
    if (shopHandle) shopHandle->BuyItemEvent();
  });
  auto& buyLabel = AddLabel(PinnedElement(buy, "Label", {0.3f, 0.5f}, {130, 80}), parts.BuyLabel, 40, LabelColour, true);
  Localize(buyLabel, parts.Texts, "Ingame_Shop_Buy");
  Node& buyPrice = PinnedElement(buy, "Price", {0.75f, 0.5f}, {110, 80});
  element._costButtonText = &CoinAmount(buyPrice, 110, 40, LabelColour);
  buy.SetActive(false);

  // The buy button is usable while the offer can be bought, greyed otherwise.
  auto& affordable = card.AddComponent<Tesk::Tools::BooleanEventSplitter>();
  affordable.OnTrueEventTriggered.Bind([&buyButton, &buyFace, &buyLabel] {
    buyButton.Interactable = true;
    buyFace.SetColor(Color::White());
    buyLabel.SetColor(LabelColour);
  });
  // The label needs its own grey because the face's tint doesn't reach it. The price on the button
  // is left to the element, which holds that text.
  affordable.OnFalseEventTriggered.Bind([&buyButton, &buyFace, &buyLabel] {
    buyButton.Interactable = false;
    buyFace.SetColor({0.5f, 0.5f, 0.5f, 1});
    buyLabel.SetColor({0.7f, 0.7f, 0.7f, 1});
  });
  element._booleanEventSplitter = &affordable;

  // The flags are buy, frame, sold-out and punch. A new ElementState needs an entry here too, or
  // it has no feedback to play.
  element._stateFeedbacks.Add(ElementState::Normal, &StateFeedback(card, false, false, false, false, buy, frame, soldOut));
  element._stateFeedbacks.Add(ElementState::Selected, &StateFeedback(card, true, true, false, true, buy, frame, soldOut));
  element._stateFeedbacks.Add(ElementState::SoldOut, &StateFeedback(card, false, false, true, false, buy, frame, soldOut));
  element._stateFeedbacks.Add(ElementState::Reroll, &StateFeedback(card, false, false, false, true, buy, frame, soldOut));
  element._stateFeedbacks.Add(ElementState::Initialize, &StateFeedback(card, false, false, false, false, buy, frame, soldOut));
  return element;
}

}  // namespace

// The nodes belong to the tree under `parent`, and the returned shop is a component of the new
// root. Events, variables and assets in `parts` are stored as pointers and must outlive the popup.
PopupShop& BuildPopupShop(Node& parent, const PopupShopParts& parts) {
  Node& root = StretchedElement(parent, "PopupShop");
  // Switched off before any component is added, so the fields below are assigned while the popup
  // is still inactive.
  root.SetActive(false);
  auto& shop = root.AddComponent<PopupShop>();
  shop._coin = parts.Coin;
  shop._addCoinEvent = parts.AddCoin;
  shop._popupCloseEvent = parts.ClosePopup;
  shop._elementReleaseEvent = parts.ElementRelease;
  shop._itemContainerAsset = parts.ItemContainer;
  shop._elementRerollEvent = parts.RerollRequest;
  shop._rerollDoneEvent = parts.RerollDone;

  // Taps beside the offers, on the dimmer or the panel, let go of the selected offer.
  Node& dimmer = StretchedElement(root, "Dimmer");
  auto& dim = dimmer.AddComponent<platform::Image>();
  dim.SetColor(Dim);
  // No transition, so a tap that merely releases the selection doesn't tint the whole screen; the
  // panel does likewise.
  EventButton(dimmer, dim, parts.ElementRelease).Transition = platform::Selectable::TransitionMode::None;

  Node& panel = PinnedElement(root, "Panel", PanelAnchor, PanelSize);
  auto& panelFace = AddPanelImage(panel, RoundedPanel(), PanelColour);
  EventButton(panel, panelFace, parts.ElementRelease).Transition = platform::Selectable::TransitionMode::None;

  Localize(AddLabel(PinnedElement(panel, "Title", {0.5f, TitleRow}, {500, 100}), parts.Title, 72, LabelColour, true),
           parts.Texts, "Ingame_Shop_Title");
  Node& coins = PinnedElement(panel, "Coins", {0.15f, TitleRow}, {220, 90});
  shop._myCoinText = &CoinAmount(coins, 220, 56, LabelColour);

  Node& close = PinnedElement(panel, "Close", {0.93f, TitleRow}, {96, 96});
  auto& closeFace = AddPanelImage(close, CloseFace(), Color::White());
  EventButton(close, closeFace, parts.ClosePopup);
  AddLabel(StretchedElement(close, "Cross"), "X", 54, LabelColour, true);

  Node& offers = PinnedElement(panel, "Offers", {0.5f, OfferRow}, {PanelSize.x, CardSize.y});
  // Cards are added from left to right, so position i in _elements is the node "Offer{i}".
  for (int i = 0; i < parts.OfferCount; ++i) shop._elements.emplace_back(&BuildOffer(offers, i, parts.OfferCount, shop, parts));

  // The hint shows while no offer is selected.
  auto& hint = AddLabel(PinnedElement(panel, "Hint", {0.5f, 0.2f}, {800, 60}), parts.Hint, 38, {0.85f, 0.8f, 0.72f, 1}, false);
  Localize(hint, parts.Texts, "Ingame_Shop_Hint");
  auto& selected = panel.AddComponent<Tesk::Tools::BooleanEventSplitter>();
  selected.OnTrueEventTriggered.Bind([&hint] { hint.SetEnabled(false); });
  selected.OnFalseEventTriggered.Bind([&hint] { hint.SetEnabled(true); });
  shop._booleanEventSplitter = &selected;

  Node& reroll = PinnedElement(panel, "Reroll", {0.5f, RerollRow}, {300, 100});
  auto& rerollFace = AddPanelImage(reroll, RerollFace(), Color::White());
  // Only asks for a reroll: the shop received this same event above, and no price is checked here.
  EventButton(reroll, rerollFace, parts.RerollRequest);
  AddPicture(PinnedElement(reroll, "Icon", {0.2f, 0.5f}, {70, 70}), &RerollSprite(), Color::White());
  AddPicture(PinnedElement(reroll, "Coin", {0.5f, 0.5f}, {56, 56}), &CoinSprite(), Color::White());
  auto& rerollText = AddLabel(PinnedElement(reroll, "Price", {0.78f, 0.5f}, {120, 80}), "", 50, LabelColour, true);
  rerollText.Alignment = platform::TextAnchor::MiddleLeft;
  shop._rerollCoinText = &rerollText;
  return shop;
}

}  // namespace Vorlen::Core
