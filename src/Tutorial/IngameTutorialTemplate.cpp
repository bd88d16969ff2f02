/*
 * Builds the on-screen side of the tutorial that the step code drives: the info popup with its
 * pages, and one layer holding the glow frames, masks, guide fingers and touch blocker. The popup
 * must be built first, because BuildIngameTutorial copies its page players into the IngameTutorial
 * component. Control then passes through dictionaries: a step names a key and the component finds
 * the mask, target or feedback player stored under it. Keys are computed by enum arithmetic here
 * and in the steps, so both sides depend on the same enum order. Nodes made later in the layer lie
 * over earlier ones, so the order of creation is also the order of drawing.
 */
#include "Tutorial/IngameTutorialTemplate.h"

#include <string>
#include <vector>

#include "Core/Backpack/BackpackSlotAgent.h"
#include "Engine/Util/ScreenParts.h"
#include "Lobby/LobbyLook.h"
#include "Tutorial/GuideLoopFeedback.h"
#include "platform/anim/Feedbacks.h"
#include "platform/anim/PositionConstraint.h"
#include "platform/core/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Tutorial {

using platform::Color;
using platform::FeedbackPlayer;
using platform::Handle;
using platform::Node;
using platform::RectTransform;
using platform::Vec2;
using Finger = IngameTutorial::TutorialFingerKey;
using Pos = IngameTutorial::TutorialPosKey;
using Mask = IngameTutorial::TutorialMaskKey;
using Info = IngameTutorial::TutorialInfoPopupKey;

namespace {

namespace Look = Vorlen::Lobby::Look;

// Canvas units.
constexpr float FingerSize = 150;
// How far below its point the finger's hand rests (above it when the finger is turned down),
// and how far it bobs.
constexpr float FingerDrop = 110;
constexpr float BobHeight = 26;
constexpr float BobSeconds = 0.45f;
constexpr float HolePadding = 14;
constexpr float GlowThickness = 12;
constexpr float GlowPadding = 10;
constexpr float ArrowSize = 110;
// How far from the sell point, towards the sword, the arrow sits.
constexpr float ArrowReach = 150;
const Color GlowColour = Color::FromRgba8(255, 214, 92);
const Color SellGlowColour = Color::FromRgba8(255, 120, 96);

// Seconds of a drag gesture: the finger rests at the start, moves, rests at the end, pauses.
constexpr float DragStartRest = 0.3f;
constexpr float DragMove = 1.0f;
constexpr float DragEndRest = 0.4f;
constexpr float DragPause = 0.6f;

// The info popup, canvas units.
constexpr Vec2 InfoPanelSize{900, 1100};
// The rows are fractions of the panel's height, counted from the bottom. With boxes centred on
// their rows in the 1100-high panel, the text spans 275 to 715 and the pictures about 732 to 897,
// so there is little room to enlarge either without an overlap.
constexpr float InfoTitleRow = 0.9f;
constexpr float InfoPictureRow = 0.74f;
constexpr float InfoPictureSize = 110;
constexpr float InfoTextRow = 0.45f;
constexpr float InfoTextHeight = 440;
constexpr Vec2 InfoOkSize{320, 120};
constexpr float InfoOkRow = 0.09f;

// One page of the info popup. Title and text carry a key beside their literal and are handed to
// AddText with the text table; the pictures have no key and are the same in any language.
struct PageText {
  Info Key;
  const char* Name;
  const char* Pictures;
  const char* TitleKey;
  const char* Title;
  const char* TextKey;
  const char* Text;
};

// The row order matters only inside BuildTutorialInfoPopup, which pairs row i with the i-th node
// it made. A new row gets its page and its player from the loops there, but needs a key of its
// own.
const PageText Pages[] = {
    {Info::HowToPlayEquip, "HowToPlayEquip", "\xF0\x9F\x93\xA6 \xE2\x9E\xA1\xEF\xB8\x8F \xF0\x9F\x8E\x92",  // box, arrow, backpack
     "Tutorial_Info_Equip_Title", "Equip your items", "Tutorial_Info_Equip_Desc",
     "Drag an item from storage into your backpack. Only the items in your backpack fight in battle."},
    {Info::HowToPlayRotation, "HowToPlayRotation", "\xF0\x9F\x97\xA1\xEF\xB8\x8F \xF0\x9F\x94\x84",  // dagger, turn
     "Tutorial_Info_Rotation_Title", "Turn an item", "Tutorial_Info_Rotation_Desc",
     "While you drag an item, tap with a second finger (right-click on a computer) to turn it a quarter turn. "
     "Dropping it on the Turn zone turns it too."},
    {Info::DetailsSynergy, "DetailsSynergy", "\xE2\x9C\xA8 \xF0\x9F\x94\x97",  // sparkles, link
     "Tutorial_Info_Synergy_Title", "Synergy", "Tutorial_Info_Synergy_Desc",
     "Some items have chain cells. Items lying under an item's chain cells power its chain ability."},
};

// A node that keeps itself at another node's place, sized in canvas units.
Node& Follower(Node& layer, const std::string& name, Node* target, Vec2 size) {
  Node& node = Look::Placed(layer, name, {0.5f, 0.5f}, {0, 0}, size);
  // Without a target the node simply stays in the middle of the layer, so callers can still store
  // it and use it as an end of a gesture.
  if (target != nullptr) {
    auto& constraint = node.AddComponent<platform::PositionConstraint>();
    constraint.SetSource(0, {Handle<Node>(target), 1});
  }
  return node;
}

// The size is read once, while building. A follower tracks its target's position only, so a target
// that is resized later keeps a frame of the old size.
Vec2 SizeOf(Node* node) {
  return node != nullptr ? RectTransform::Of(*node).Size() : Vec2{0, 0};
}

// A frame of four bars around its node, pulsing while shown.
void PulsingFrame(Node& node, Color colour) {
  // Min and Max are anchors and Size is added to the span between them. The top bar of a 500-wide
  // node is stretched from corner to corner and gets {0, 12}, which makes it 500 by 12.
  struct Edge {
    const char* Name;
    Vec2 Min, Max;
    Vec2 Size;
  };
  const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, GlowThickness}},
                        {"Bottom", {0, 0}, {1, 0}, {0, GlowThickness}},
                        {"Left", {0, 0}, {0, 1}, {GlowThickness, 0}},
                        {"Right", {1, 0}, {1, 1}, {GlowThickness, 0}}};
  // One group fades the four bars together, and it lets touches through to the board or sell zone
  // that the frame surrounds.
  auto& group = node.AddComponent<platform::CanvasGroup>();
  group.BlocksRaycasts = false;
  for (const Edge& e : edges) {
    Node* bar = node.CreateChild(e.Name);
    auto& rect = RectTransform::Of(*bar);
    rect.SetAnchors(e.Min, e.Max);
    // A centred pivot makes the bar straddle the edge, half its thickness outside and half inside.
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta(e.Size);
    rect.SetAnchoredPosition({0, 0});
    auto& image = bar->AddComponent<platform::Image>();
    image.SetColor(colour);
    image.RaycastTarget = false;
  }
  auto& pulse = node.AddComponent<platform::TweenAnimation>();
  // Alpha goes back to 1 before the tween is made, so a pulse that was cut off halfway doesn't
  // start its next run from a dimmed value. It fades to 0.35 in 0.6 seconds and back in the same
  // time, 1.2 seconds a round, without end. The captured group sits on the same node as the
  // animation.
  pulse.Create = [&group](Node&) {
    group.Alpha = 1;
    return platform::DOFade(&group, 0.35f, 0.6f).SetLoops(-1, platform::LoopType::Yoyo);
  };
}

// A guide finger: its point is the node's position; the hand rests below it pointing up and
// bobs. Turned down (mirrored top to bottom) the hand rests above it pointing down.
Node& FingerNode(Node& layer, const std::string& name, const char* badge = nullptr) {
  // The node has no size, so placing it on a target puts the fingertip there. The hand hangs off
  // it as a child, and a badge hangs off the hand and so bobs along.
  Node& finger = Look::Placed(layer, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Node& hand = Look::AddGuideHand(finger, FingerSize, FingerDrop, BobHeight, BobSeconds);
  if (badge != nullptr) {
    Node& mark = Look::Placed(hand, "Badge", {0.85f, 0.85f}, {0, 0}, {FingerSize * 0.5f, FingerSize * 0.5f});
    auto& image = mark.AddComponent<platform::Image>();
    image.SetSprite(&Look::EmojiSprite(std::string("FingerBadge.") + name, badge));
    image.RaycastTarget = false;
  }
  // Hidden until a gesture plays, whose first step shows it.
  finger.SetActive(false);
  return finger;
}

// Starts a gesture with the step that shows the finger. That step gets no Target, unlike those
// SetActive adds, because it is meant for the player's own node. The caller appends the moves.
FeedbackPlayer& Gesture(Node& finger) {
  auto& player = finger.AddComponent<FeedbackPlayer>();
  player.Add<platform::SetActiveFeedback>().State = true;
  return player;
}

// The delay counts from the start of the gesture, not from the end of the step before, so a later
// move must add up the times of the earlier ones. The step is returned so that a caller can change
// its easing.
platform::MoveToDestinationFeedback& Move(FeedbackPlayer& player, Node* from, Node* to, float delay, float duration) {
  auto& move = player.Add<platform::MoveToDestinationFeedback>();
  move.Origin = Handle<Node>(from);
  move.Destination = Handle<Node>(to);
  move.Delay = delay;
  move.Duration = duration;
  return move;
}

// Adds the step that plays the same player again. Its delay has to cover the moves before it, or
// the next round would cut them short. The pause is kept in Duration, which Step2 replaces for the
// last drag.
void Loop(FeedbackPlayer& player, float delay, float pause) {
  auto& loop = player.Add<GuideLoopFeedback>();
  loop.Player = &player;
  loop.Delay = delay;
  loop.Duration = pause;
}

// The finger rests at `from`, moves to `to`, rests, pauses, and goes again.
FeedbackPlayer& DragGesture(Node& finger, Node* from, Node* to) {
  FeedbackPlayer& player = Gesture(finger);
  // A move of no length puts the finger at the start at once. Without it, the finger would spend
  // the starting rest of each later round where the last round ended.
  Move(player, from, from, 0, 0);
  Move(player, from, to, DragStartRest, DragMove);
  // The loop step comes in at 0.3 + 1.0 + 0.4 = 1.7 seconds, and with the pause of 0.6 a round
  // takes 2.3 seconds.
  Loop(player, DragStartRest + DragMove + DragEndRest, DragPause);
  return player;
}

platform::SetActiveFeedback& SetActive(FeedbackPlayer& player, Node* target, bool state) {
  auto& step = player.Add<platform::SetActiveFeedback>();
  step.Target = Handle<Node>(target);
  step.State = state;
  return step;
}

// A dark overlay over the screen whose hole leaves `target` usable.
Node& MaskOver(Node& layer, const std::string& name, Node* target) {
  Node& overlay = Look::Spanning(layer, "Mask_" + name, {0, 0}, {1, 1});
  auto& mask = overlay.AddComponent<platform::CutoutMask>();
  mask.Padding = HolePadding;
  // A missing target still yields a mask that can be stored under its key; its hole is just not
  // fitted to anything.
  if (target != nullptr) mask.SetFitTarget(&RectTransform::Of(*target));
  overlay.SetActive(false);
  return overlay;
}

// Gives null for a missing shop, an index past the last offer or an empty handle, so the tutorial
// can be built with fewer than three offers. The index must not be negative; the caller passes 0
// to 2.
Node* OfferNode(Core::PopupShop* shop, int index) {
  if (shop == nullptr || index >= static_cast<int>(shop->_elements.size())) return nullptr;
  Core::PopupShopElement* offer = shop->_elements[static_cast<size_t>(index)].Get();
  return offer != nullptr ? &offer->GetNode() : nullptr;
}

// Unlike OfferNode this also turns away a negative index, since the index comes from the caller's
// BagSlots and not from a loop counter.
Node* CellNode(Core::ManageBackpackAgent* board, int index) {
  if (board == nullptr || index < 0 || index >= static_cast<int>(board->BackpackSlotAgents().size())) return nullptr;
  Core::BackpackSlotAgent* cell = board->BackpackSlotAgents()[static_cast<size_t>(index)];
  return cell != nullptr ? &cell->GetNode() : nullptr;
}

// A missing target leaves its key out of the dictionary altogether, whereas a mask is stored even
// when it has no target.
void AddPos(IngameTutorial& tutorial, Pos key, Node* target) {
  if (target != nullptr) tutorial._posDict.Add(key, Handle<RectTransform>(&RectTransform::Of(*target)));
}

}  // namespace

// Gathers the shared channel assets by path. BuildIngameTutorial hands them to the component, so
// the tutorial's gates and the rest of the game must use the same paths to meet on the same asset.
IngameTutorialChannels LoadIngameTutorialChannels(platform::AssetDatabase& db) {
  IngameTutorialChannels c;
  c.ManageItemViews = db.Load<GameAssets::CollectionVorlenGameItemAgent>("Channels/ManageItemViews");
  c.PopupState = db.Load<Tesk::Engine::Meta::GameEventPopupState>("Channels/PopupState");
  c.IsPopupOpen = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupOpen");
  c.IsSellAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSellAble");
  c.IsPopupAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupAble");
  c.IsEquipAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsEquipAble");
  c.IsItemDragging = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsItemDragging");
  c.CurrentFloor = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor");
  c.RefreshExpandSlot = db.Load<Tesk::Tools::GameEvent>("Channels/RefreshExpandSlot");
  c.ApplyExpandSlot = db.Load<Tesk::Tools::GameEvent>("Channels/ApplyExpandSlot");
  return c;
}

// Builds the popup hidden, with the pages stacked in one panel. Opening a page means playing the
// player stored under its key in the returned Pages, which picks the page to show.
TutorialInfoPopup BuildTutorialInfoPopup(Node& parent, const TutorialInfoPopupParts& parts) {
  using namespace Core::RunScreen;
  TutorialInfoPopup made;
  Node& root = Tesk::Engine::StretchedElement(parent, "PopupInfoTutorial");
  root.SetActive(false);
  auto& popup = root.AddComponent<Core::PopupInfo>();
  made.Popup = &popup;
  // The dimmer takes the touches meant for the game behind the page.
  Tesk::Engine::StretchedElement(root, "Dimmer").AddComponent<platform::Image>().SetColor(Dim);
  Node& panel = Tesk::Engine::PinnedElement(root, "Panel", {0.5f, 0.5f}, InfoPanelSize);
  AddPanel(panel, PanelColour);

  std::vector<Node*> pages;
  for (const PageText& page : Pages) {
    Node& node = Tesk::Engine::StretchedElement(panel, page.Name);
    AddText(Tesk::Engine::PinnedElement(node, "Title", {0.5f, InfoTitleRow}, {InfoPanelSize.x - 80, 110}), page.Title, 64,
            GoldColour, true, parts.Texts, page.TitleKey);
    AddText(Tesk::Engine::PinnedElement(node, "Pictures", {0.5f, InfoPictureRow}, {InfoPanelSize.x - 80, InfoPictureSize * 1.5f}),
            page.Pictures, InfoPictureSize, LabelColour, false);
    platform::Text& text =
        AddText(Tesk::Engine::PinnedElement(node, "Text", {0.5f, InfoTextRow}, {InfoPanelSize.x - 110, InfoTextHeight}), page.Text, 46,
                LabelColour, false, parts.Texts, page.TextKey);
    // The descriptions are far longer than one line of the 790-wide box.
    text.WordWrapping = true;
    node.SetActive(false);
    pages.push_back(&node);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    auto& show = root.AddComponent<FeedbackPlayer>();
    // Each player sets the state of all pages, not just its own: the second one turns page 0 off,
    // page 1 on and page 2 off. Any page can therefore follow any other without knowing which was
    // shown last.
    for (size_t j = 0; j < pages.size(); ++j) SetActive(show, pages[j], i == j);
    made.Pages.Add(Pages[i].Key, Handle<FeedbackPlayer>(&show));
  }

  platform::Button& ok = AddTextButton(panel, "Ok", {0.5f, InfoOkRow}, InfoOkSize, "OK", GoColour, parts.Texts, "Common_OK");
  // Copied to a local so that the listener holds the event pointer itself and no reference to
  // parts, which may be gone when the button is pressed. With no event the button does nothing.
  Tesk::Tools::GameEventBase<>* close = parts.ClosePopup;
  ok.OnClick.AddListener([close] {
    if (close != nullptr) close->RaiseEvent();
  });
  return made;
}

IngameTutorialView BuildIngameTutorial(Node& parent, const IngameTutorialParts& parts) {
  // Held until the function returns, so it spans the whole build, including the fields and
  // dictionaries filled in after the component is added.
  platform::ActivationBatch batch;
  const IngameTutorialChannels& c = parts.Channels;
  IngameTutorialView made;
  Node& layer = Look::Spanning(parent, "IngameTutorial", {0, 0}, {1, 1});
  made.Root = &layer;
  auto& tutorial = layer.AddComponent<IngameTutorial>();
  made.Tutorial = &tutorial;
  tutorial._collectionVorlenGameItemAgent = c.ManageItemViews;
  tutorial._openPopup = c.PopupState;
  tutorial._isPopupOpen = c.IsPopupOpen;
  tutorial._isSellAble = c.IsSellAble;
  tutorial._isPopupAble = c.IsPopupAble;
  tutorial._isEquipAble = c.IsEquipAble;
  tutorial._isDragging = c.IsItemDragging;
  tutorial._currentFloor = c.CurrentFloor;
  tutorial._refreshExpandSlot = c.RefreshExpandSlot;
  tutorial._applyExpandSlot = c.ApplyExpandSlot;
  tutorial._popupShop = parts.Shop;
  tutorial._popupAgent = parts.PopupAgent;
  tutorial._statusInfo = parts.ItemTooltip;
  if (parts.ForcedOffers != nullptr) tutorial._forcedGenerateItems = parts.ForcedOffers->_forcedGenerateItems;
  tutorial._infoPopupFeedbackDict = parts.InfoPopup.Pages;
  tutorial._buttonDict.Add(IngameTutorial::TutorialButtonKey::Shop, Handle<Node>(parts.ShopButton));
  tutorial._buttonDict.Add(IngameTutorial::TutorialButtonKey::Battle, Handle<Node>(parts.BattleButton));

  // From the back: the glow lines under the masks, the masks, the fingers over them.
  Node* boardNode = parts.Board != nullptr ? &parts.Board->GetNode() : nullptr;
  // The padding counts on both sides: a 600 by 400 board gets a 620 by 420 frame. The 12-thick
  // bars are centred on that edge, so they run from 4 to 16 units outside the board.
  const Vec2 boardSize = SizeOf(boardNode) + Vec2{2 * GlowPadding, 2 * GlowPadding};
  Node& glow = Follower(layer, "GlowLine", boardNode, boardSize);
  PulsingFrame(glow, GlowColour);
  glow.SetActive(false);
  made.GlowLine = &glow;
  Node& sellEffect = Follower(layer, "SellAreaEffect", parts.SellZone, SizeOf(parts.SellZone));
  PulsingFrame(sellEffect, SellGlowColour);
  sellEffect.SetActive(false);
  tutorial._sellAreaEffect = &sellEffect;

  // Mask keys follow one another, but the position keys alternate between click and buy, hence the
  // step of two. The second offer (i = 1) lands on ShopItemClick1 + 2, the same key GuidedPurchase
  // works out for n = 2.
  for (int i = 0; i < 3; ++i) {
    Node* offer = OfferNode(parts.Shop, i);
    tutorial._maskDict.Add(static_cast<Mask>(static_cast<int>(Mask::ShopItem1) + i),
                           Handle<Node>(&MaskOver(layer, "ShopItem" + std::to_string(i + 1), offer)));
    AddPos(tutorial, static_cast<Pos>(static_cast<int>(Pos::ShopItemClick1) + 2 * i), offer);
    // The buy button is found by its node name; if that child is renamed, its position is left
    // out.
    AddPos(tutorial, static_cast<Pos>(static_cast<int>(Pos::ShopItemBuy1) + 2 * i), offer != nullptr ? offer->Find("Buy") : nullptr);
  }
  for (int k = 0; k < 4; ++k) {
    // BagSlots lists board cell indices in the order ExpandLesson walks through them, so its first
    // entry is the first cell the player is asked to tick.
    Node* cell = CellNode(parts.Board, parts.BagSlots[static_cast<size_t>(k)]);
    tutorial._maskDict.Add(static_cast<Mask>(static_cast<int>(Mask::BagAddSlot1) + k),
                           Handle<Node>(&MaskOver(layer, "BagAddSlot" + std::to_string(k + 1), cell)));
    AddPos(tutorial, static_cast<Pos>(static_cast<int>(Pos::BagSlot1) + k), cell);
  }
  tutorial._maskDict.Add(Mask::BagComplete, Handle<Node>(&MaskOver(layer, "BagComplete", parts.CompleteButton)));
  AddPos(tutorial, Pos::BagComplete, parts.CompleteButton);
  AddPos(tutorial, Pos::Battle, parts.BattleButton);
  AddPos(tutorial, Pos::Shop, parts.ShopButton);

  // The points the gestures run between. "Pos_Sell_Start" stands for the sword until the sell
  // lesson puts the sword in its place; "Pos_3" is the sell point the arrow aims from.
  Node* storage = &Follower(layer, "Pos_Storage", parts.StorageArea, {0, 0});
  Node* backpack = &Follower(layer, "Pos_Backpack", boardNode, {0, 0});
  Node* rotate = &Follower(layer, "Pos_Rotate", parts.RotateZone, {0, 0});
  // SellLesson recognises these two points by comparing node names with the same constants, so the
  // followers must carry exactly these names.
  Node* sellPoint = &Follower(layer, IngameTutorial::ArrowDestinationName, parts.SellZone, {0, 0});
  Node* sellStart = &Follower(layer, IngameTutorial::SellStartName, parts.StorageArea, {0, 0});

  // The steps turn this pivot, not the arrow, which swings round the sell point at a fixed
  // distance and keeps pointing inwards. The unturned arrow sits below and points up. For an item
  // straight below, SellLesson computes -90 + 90 = 0 degrees; for one straight to the right, 0 +
  // 90 = 90, which brings the arrow to the right side, pointing left.
  Node& arrowPivot = Follower(layer, "DragSellArrow", parts.SellZone, {0, 0});
  Node& arrow = Look::Placed(arrowPivot, "Arrow", {0.5f, 0.5f}, {0, -ArrowReach}, {ArrowSize, ArrowSize});
  auto& arrowImage = arrow.AddComponent<platform::Image>();
  arrowImage.SetSprite(&Look::EmojiSprite("GuideArrow", "\xE2\xAC\x86\xEF\xB8\x8F"));  // up arrow: it points at the sell point
  arrowImage.RaycastTarget = false;
  arrowPivot.SetActive(false);
  tutorial._dragSellArrow = &arrowPivot;

  Node& touch = FingerNode(layer, "Finger_Touch");
  FeedbackPlayer& touchGesture = Gesture(touch);
  // Both ends are left empty, as this finger has no fixed place: the tutorial gives it a target
  // before playing it. With no duration it jumps there, and with no loop it stays.
  Move(touchGesture, nullptr, nullptr, 0, 0);
  Node& drag = FingerNode(layer, "Finger_Drag");
  FeedbackPlayer& dragGesture = DragGesture(drag, storage, backpack);
  Node& dragEquip = FingerNode(layer, "Finger_DragEquip");
  FeedbackPlayer& dragEquipGesture = DragGesture(dragEquip, storage, backpack);
  Node& dragRotate = FingerNode(layer, "Finger_DragRotate", "\xF0\x9F\x94\x84");  // turn badge
  FeedbackPlayer& dragRotateGesture = DragGesture(dragRotate, storage, rotate);
  Node& dragSell = FingerNode(layer, "Finger_DragSell");
  FeedbackPlayer& dragSellGesture = Gesture(dragSell);
  SetActive(dragSellGesture, &arrowPivot, true);
  // The sell zone's glow and this gesture take turns: the gesture hides the glow, and SellLesson
  // lights it once the player drags and the finger is put away.
  SetActive(dragSellGesture, &sellEffect, false);
  Move(dragSellGesture, sellStart, sellPoint, 0, DragMove).MoveEase = platform::Ease::InOutQuad;
  // This rest at the end is also how SellLesson finds the sell point: it looks for a move whose
  // Origin has that name, and this is the only one. Without it the arrow would never be turned.
  Move(dragSellGesture, sellPoint, sellPoint, DragMove, DragEndRest);
  // There is no starting rest here, so the loop step comes in at 1.0 + 0.4 = 1.4 seconds and a
  // round takes 2.0.
  Loop(dragSellGesture, DragMove + DragEndRest, DragPause);
  // A drag gesture takes over from the tapping finger: left where it tapped last, that one would
  // point at a control the shop or a lesson has already put away.
  for (FeedbackPlayer* gesture : {&dragGesture, &dragEquipGesture, &dragRotateGesture, &dragSellGesture})
    SetActive(*gesture, &touch, false);

  // The touch finger is stored as a node as well as a gesture, because the steps check whether it
  // is already shown before they point it again.
  tutorial._fingerDict.Add(Finger::Touch, Handle<Node>(&touch));
  tutorial._fingerFeedbackDict.Add(Finger::Touch, Handle<FeedbackPlayer>(&touchGesture));
  tutorial._fingerFeedbackDict.Add(Finger::Drag, Handle<FeedbackPlayer>(&dragGesture));
  tutorial._fingerFeedbackDict.Add(Finger::DragEquip, Handle<FeedbackPlayer>(&dragEquipGesture));
  tutorial._fingerFeedbackDict.Add(Finger::DragRotate, Handle<FeedbackPlayer>(&dragRotateGesture));
  tutorial._fingerFeedbackDict.Add(Finger::DragSell, Handle<FeedbackPlayer>(&dragSellGesture));

  // Reset: every finger and the sell-drag marks go; hiding a finger stops its gesture.
  auto& reset = layer.AddComponent<FeedbackPlayer>();
  // A new finger has to join this list, or Reset would leave it on the screen. The glow line is
  // not in it; it has its own pair of players, and the steps switch it off separately.
  for (Node* hidden : {&touch, &drag, &dragEquip, &dragRotate, &dragSell, &arrowPivot, &sellEffect}) SetActive(reset, hidden, false);
  tutorial._fingerFeedbackDict.Add(Finger::Reset, Handle<FeedbackPlayer>(&reset));
  auto& glowOn = layer.AddComponent<FeedbackPlayer>();
  SetActive(glowOn, &glow, true);
  auto& glowOff = layer.AddComponent<FeedbackPlayer>();
  SetActive(glowOff, &glow, false);
  tutorial._glowLineFeedbackDict.Add(IngameTutorial::OnOffKey::On, Handle<FeedbackPlayer>(&glowOn));
  tutorial._glowLineFeedbackDict.Add(IngameTutorial::OnOffKey::Off, Handle<FeedbackPlayer>(&glowOff));

  // Created last, so it lies over the masks and fingers. The image is fully clear but, unlike the
  // frames and badges, keeps its RaycastTarget setting, so it can take touches without being seen.
  // It stays off until the tutorial turns it on.
  Node& block = Look::Spanning(layer, "TouchBlock", {0, 0}, {1, 1});
  auto& blocker = block.AddComponent<platform::Image>();
  blocker.SetColor(Color::Clear());
  block.SetActive(false);
  tutorial._touchBlock = &block;
  made.TouchBlock = &block;
  return made;
}

}  // namespace Vorlen::Tutorial
