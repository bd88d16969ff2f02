/*
 * Builds the node tree of the mastery panel: a title strip, the scroll view and the tooltip, with
 * their components' fields filled in as they are made. No row is made at this point; the panel is
 * handed two templates, and each later call of one adds a finished background or row to its
 * column. The nodes, the tooltip and the tap area around its card are linked through the one
 * tooltip variable taken from the parts. Creation order matters throughout, because later siblings
 * are drawn over earlier ones. Listeners that outlive the build reach their component through a
 * handle, so a press after it is gone does nothing.
 */
#include "Meta/Mastery/LobbyMasteryPanelTemplate.h"

#include <utility>

#include "Engine/Meta/RedDot/RedDotActivator.h"
#include "Engine/Util/LevelStateView.h"
#include "Meta/Mastery/MasteryBgElement.h"
#include "Meta/Mastery/MasteryElement.h"
#include "Meta/Mastery/MasteryIconAgent.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/GameEventListener.h"
#include "UI/UITargetYPositionAdjuster.h"
#include "platform/core/World.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace Vorlen::Meta {

namespace Look = Lobby::Look;
using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::Vec2;

namespace {

// Used both for the title strip and for the room taken off the scroll view, so the two meet
// without a gap when it changes.
constexpr float TitleHeight = 140;
// Side of a node's square. With the columns below, the normal node covers -230 to -10 and the
// special one 150 to 370, while the 150 wide badge covers -485 to -335, so nothing overlaps within
// the row's -540 to 540.
constexpr float IconSize = 220;
// The two columns' offsets from the row's centre, and the badge's.
constexpr float NormalColumn = -120;
constexpr float SpecialColumn = 260;
constexpr float BadgeColumn = -410;
// Half the height is 220, and the parts on the card stay inside it without touching: measured from
// its centre, the name covers 120 to 200, the description -20 to 110 and the buy button -190 to
// -50.
constexpr Vec2 TooltipSize{780, 440};

const Color BuyableColour = Color::FromRgba8(250, 200, 60);
const Color BoughtColour = Color::FromRgba8(80, 180, 110);
const Color LockedColour = Color::FromRgba8(70, 66, 84);
const Color LineColour = Color::FromRgba8(80, 76, 96);
const Color ShadeColour{0, 0, 0, 0.45f};

// The kinds each icon gets a sprite for. A kind left out here is not in an icon's map at all, even
// though MasteryIconSprite would answer its default glyph, so a new kind belongs both here and in
// the glyph table.
constexpr MasteryType AllKinds[] = {
    MasteryType::IncreaseMaxHp,          MasteryType::IncreaseCriticalDamage, MasteryType::IncreaseProtectRatio,
    MasteryType::IncreaseDamageRatio,    MasteryType::IncreaseRestoreHpRatio, MasteryType::IncreasePetAbility,
    MasteryType::GainShieldAtStart,      MasteryType::RecoverHpAfterBattle,   MasteryType::IncreaseMaxMp,
    MasteryType::IncreaseEarnCoin,       MasteryType::IncreaseCriticalRatio};

// Adds an image that is only looked at: it takes no raycasts, so it cannot catch a press meant for
// a graphic beneath it. Images that must be hit are added without this helper.
platform::Image& Fill(Node& node, Color colour, const platform::Sprite* sprite = nullptr) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetColor(colour);
  image.SetSprite(sprite);
  image.RaycastTarget = false;
  return image;
}

// The shade is a child of its own, so it can be hidden while the background keeps its place in the
// column. The pointer is filled inside the callback and read right after Instantiate, which
// therefore has to run the callback before returning.
MasteryBgElement* MakeBg(Node& column) {
  MasteryBgElement* made = nullptr;
  platform::Instantiate(&column, "Bg", [&made](Node& node) {
    RectTransform::Of(node).SetSizeDelta({1080, LobbyMasteryPanel::RowHeight});
    // Same value as the size above, so the height is 400 whether the layout group reads the size
    // or the preferred height.
    node.AddComponent<platform::LayoutElement>().PreferredHeight = LobbyMasteryPanel::RowHeight;
    Node& shade = Look::Spanning(node, "Shade", {0, 0}, {1, 1});
    Fill(shade, ShadeColour);
    made = &node.AddComponent<MasteryBgElement>();
    made->_backGround = &shade;
  });
  return made;
}

// Builds one node of the tree, centred x units from the row's centre. The icon starts without
// mastery data; the panel supplies that later, along with the line's length, which is 0 here.
MasteryIconAgent* MakeIcon(Node& row, const char* name, float x, const LobbyMasteryPanelParts& parts) {
  Node& node = Look::Placed(row, name, {0.5f, 0.5f}, {x, 0}, {IconSize, IconSize});
  // The line first, so the node's disc is drawn over its foot.
  Node& line = Look::Placed(node, "Line", {0.5f, 0.5f}, {0, 0}, {18, 0});
  auto& lineRect = RectTransform::Of(line);
  // The line is anchored at the node's centre and its pivot is at its foot, so added height goes
  // upwards only. With a centred pivot, a length of 400 would reach 200 below the node and only
  // 200 towards its successor.
  lineRect.SetPivot({0.5f, 0});
  Fill(line, LineColour);
  // Spans the line, so it takes on whatever length the line is given. Its pivot is also at the
  // foot, which makes the scaling below fill it from this node towards the next.
  Node& charge = Look::Spanning(line, "Charge", {0, 0}, {1, 1});
  RectTransform::Of(charge).SetPivot({0.5f, 0});
  Fill(charge, BuyableColour);
  charge.SetActive(false);
  auto& chargeTween = charge.AddComponent<platform::TweenAnimation>();
  chargeTween.Create = [](Node& n) {
    // The height is set back to nothing each time the tween is created, so a replay fills the line
    // from empty again instead of starting at full scale.
    n.SetLocalScale({1, 0});
    return platform::DOScale(&n, Vec2{1, 1}, 0.4f);
  };

  // The disc after the line, so it is drawn over the line's foot.
  Node& discNode = Look::Spanning(node, "Disc", {0, 0}, {1, 1});
  // Not made with Fill, which would switch its raycasts off: this is the graphic a press on the
  // node has to hit.
  auto& disc = discNode.AddComponent<platform::Image>();
  disc.SetSprite(&Look::DiscSprite());
  disc.SetColor(LockedColour);
  Node& glyph = Look::Placed(node, "Glyph", {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto& icon = Fill(glyph, Color::White());
  // Lies exactly over the glyph; the state look below shows one of the two and hides the other.
  Node& lockGlyph = Look::Placed(node, "LockGlyph", {0.5f, 0.5f}, {0, 0}, {150, 150});
  auto& lockIcon = Fill(lockGlyph, Color{0.35f, 0.35f, 0.4f, 1});
  // Draws nothing. It is a rectangle 10 units wider than the node on each side, 240 in all, handed
  // to the agent as its outline.
  Node& outline = Look::Placed(node, "Outline", {0.5f, 0.5f}, {0, 0}, {IconSize + 20, IconSize + 20});
  Node& dotNode = Look::Placed(node, "RedDot", {0.5f, 0.5f}, {80, 80}, {56, 56});
  Node& dotMark = Look::Placed(dotNode, "Dot", {0.5f, 0.5f}, {0, 0}, {56, 56});
  Fill(dotMark, Look::Red, &Look::DiscSprite());
  dotMark.SetActive(false);
  // Sits on the holder and switches the child mark, so hiding the dot does not deactivate the
  // component that has to show it again.
  auto& dot = dotNode.AddComponent<Tesk::Engine::Meta::RedDotActivator>();
  dot._enableRedDotEvent = parts.RedDotEvent;
  dot._activateEvent.Bind(&dotMark, &Node::SetActive);

  auto& look = node.AddComponent<Tesk::Engine::LevelStateView>();
  auto show = [&disc, &glyph, &lockGlyph](Color colour, bool unlocked) {
    // The returned handler is stored and runs long after this function, so it copies the colour
    // and flag, which are gone by then, and refers to the disc and glyph nodes, which live under
    // the same node as the look.
    return [&disc, &glyph, &lockGlyph, colour, unlocked] {
      disc.SetColor(colour);
      glyph.SetActive(unlocked);
      lockGlyph.SetActive(!unlocked);
    };
  };
  // State 1 is buyable, 0 bought and -1 locked. For -1 the disc turns to the locked colour, the
  // glyph goes off and the lock glyph comes on; the other two differ in colour only.
  for (auto [state, colour, unlocked] : {std::tuple{1, BuyableColour, true}, std::tuple{0, BoughtColour, true},
                                         std::tuple{-1, LockedColour, false}}) {
    look._stateEvent.Add(state, {});
    look._stateEvent.At(state).Bind(show(colour, unlocked));
  }

  auto* agent = &node.AddComponent<MasteryIconAgent>();
  agent->_playerDataAsset = parts.PlayerData;
  agent->_showMasteryTooltipEvent = parts.Tooltip;
  agent->_iconImage = &icon;
  agent->_lockIconImage = &lockIcon;
  agent->_levelStateView = &look;
  agent->_lineTransform = &lineRect;
  agent->_lineChargeAnimation = &chargeTween;
  agent->OutlineLayoutRect = &RectTransform::Of(outline);
  // All sprites are registered up front, because the row is made before it is known which mastery
  // it will show. Addresses are stored, so the sprites must outlive the icon.
  for (MasteryType type : AllKinds) agent->_masteryIcons.Add(type, &MasteryIconSprite(type));
  auto& button = node.AddComponent<platform::Button>();
  button.SetTargetGraphic(&disc);
  platform::Handle<MasteryIconAgent> self(agent);
  button.OnClick.AddListener([self] {
    if (MasteryIconAgent* pressed = self.Get()) pressed->ShowMasteryTooltip();
  });
  return agent;
}

// Every row gets both icons, the level line and the badge, since the template is not told what its
// level holds; fitting them to the level comes later. The line is made first, so the discs and the
// badge are drawn over it.
MasteryElement* MakeRow(Node& column, const LobbyMasteryPanelParts& parts) {
  MasteryElement* made = nullptr;
  platform::Instantiate(&column, "Row", [&](Node& node) {
    RectTransform::Of(node).SetSizeDelta({1080, LobbyMasteryPanel::RowHeight});
    node.AddComponent<platform::LayoutElement>().PreferredHeight = LobbyMasteryPanel::RowHeight;
    made = &node.AddComponent<MasteryElement>();
    Node& line = Look::Placed(node, "LevelLine", {0.5f, 0.5f}, {0, 0}, {1000, 10});
    Fill(line, BuyableColour);
    made->_levelLine = &line;
    made->_normalIcon = MakeIcon(node, "Normal", NormalColumn, parts);
    made->_specialIcon = MakeIcon(node, "Special", SpecialColumn, parts);
    Node& badge = Look::Placed(node, "LevelBadge", {0.5f, 0.5f}, {BadgeColumn, 0}, {150, 150});
    Fill(badge, Color::FromRgba8(90, 80, 140), &Look::DiscSprite());
    made->_levelObject = &badge;
    made->_levelText = &Look::AddText(Look::Spanning(badge, "Level", {0, 0}, {1, 1}), {}, "", "", 64, Color::White(), true);
  });
  return made;
}

platform::ScrollRect& BuildScroll(Node& panel, LobbyMasteryPanel& owner, const LobbyMasteryPanelParts& parts) {
  Node& view = Look::Spanning(panel, "MasteryScroll", {0, 0}, {1, 1});
  auto& viewRect = RectTransform::Of(view);
  // The view spans the panel, so this makes it 140 shorter, and the shift of 70 down puts the
  // whole gap at the top. In a panel 1000 high it covers 0 to 860 from the bottom.
  viewRect.SetSizeDelta({0, -TitleHeight});
  viewRect.SetAnchoredPosition({0, -TitleHeight / 2});
  view.AddComponent<platform::RectMask2D>();
  // Invisible, but it takes raycasts, so a drag that begins between the nodes still reaches the
  // scroll view.
  auto& catcher = view.AddComponent<platform::Image>();
  catcher.SetColor(Color::Clear());
  auto& scroll = view.AddComponent<platform::ScrollRect>();
  scroll.Horizontal = false;
  scroll.Movement = platform::ScrollRect::MovementType::Clamped;
  scroll.SetViewport(&viewRect);
  Node* content = view.CreateChild("Content");
  auto& contentRect = RectTransform::Of(*content);
  // Fixed to the bottom edge with its pivot there, so when the panel sets the real height the
  // content grows upwards and the first level stays put.
  contentRect.SetAnchors({0, 0}, {1, 0});
  contentRect.SetPivot({0.5f, 0});
  contentRect.SetSizeDelta({0, LobbyMasteryPanel::RowHeight});
  scroll.SetContent(&contentRect);

  // Created before the rows, so the shades are drawn behind the nodes and their lines.
  Node* shades = content->CreateChild("Backgrounds");
  Node* rows = content->CreateChild("Rows");
  for (Node* column : {shades, rows}) {
    auto& rect = RectTransform::Of(*column);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& layout = column->AddComponent<platform::VerticalLayoutGroup>();
    // Puts the first child lowest, so rows added in level order climb from the bottom.
    layout.ReverseArrangement = true;
    layout.ChildControlWidth = true;
    layout.ChildForceExpandWidth = true;
    layout.ChildAlignment = platform::TextAnchor::LowerCenter;
    // Row i then covers 200 + 400i to 600 + 400i. With 3 rows the last ends at 1400 in a content
    // 1600 high, leaving half a row free at both ends.
    layout.Padding.Bottom = LobbyMasteryPanel::RowHeight / 2;
  }
  // Shade i tells whether row i + 1 is out of reach, so it lies over that row: the shades stand
  // one row higher than the rows, the last one over the room above the tree.
  RectTransform::Of(*shades).SetAnchoredPosition({0, LobbyMasteryPanel::RowHeight});

  owner._masteryBgParent = shades;
  owner._masteryElementParent = rows;
  owner._scrollArea = &scroll;
  owner._masteryBgTemplate = [](Node& column) { return MakeBg(column); };
  // The parts are captured by copy, because the panel calls this after the build has returned,
  // when the caller's struct may be gone. What the parts point to must still live as long as the
  // panel.
  owner._masteryElementTemplate = [parts](Node& column) { return MakeRow(column, parts); };
  return scroll;
}

void BuildTooltip(Node& panel, LobbyMasteryPanelView& made, const LobbyMasteryPanelParts& parts) {
  // Carries the tooltip component and the language listener apart from the view, so both stay
  // active while the view is hidden.
  Node& host = Look::Placed(panel, "TooltipHost", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The view covers the panel: a tap beside the card closes the tooltip.
  Node& view = Look::Spanning(panel, "Tooltip", {0, 0}, {1, 1});
  auto& dismiss = view.AddComponent<platform::Image>();
  dismiss.SetColor(Color::Clear());
  auto& dismissButton = view.AddComponent<platform::Button>();
  dismissButton.Transition = platform::Selectable::TransitionMode::None;
  Lobby::RuntimeVariableMasteryTooltipData* channel = parts.Tooltip;
  dismissButton.OnClick.AddListener([channel] {
    // Empty data on the shared variable is the request to close, so the tooltip hides itself
    // rather than having its view switched off behind its back.
    if (channel != nullptr) channel->RaiseEvent(Lobby::MasteryTooltipData{});
  });

  Node& card = Look::Placed(view, "Card", {0.5f, 0.5f}, {0, 0}, TooltipSize);
  Look::AddCard(card, Look::Card);
  auto& tooltip = host.AddComponent<Lobby::LobbyMasteryTooltip>();
  tooltip._masteryNameText = &Look::AddText(Look::Placed(card, "Name", {0.5f, 0.5f}, {0, 160}, {720, 80}), {}, "", "",
                                            56, Look::Ink, true);
  auto& desc = Look::AddText(Look::Placed(card, "Desc", {0.5f, 0.5f}, {0, 45}, {720, 130}), {}, "", "", 40, Look::SoftInk);
  // A description may take two lines.
  desc.WordWrapping = true;
  tooltip._masteryDescText = &desc;
  Node& buy = Look::Placed(card, "Buy", {0.5f, 0.5f}, {0, -120}, {380, 140});
  auto& buyButton = Look::AddButton(buy, Look::Green);
  // Relies on AddButton having put an image on this node.
  auto& buyImage = *buy.GetComponent<platform::Image>();
  // On the button, so a press on the price is a press on the button.
  tooltip._masteryCost = &Look::AddText(Look::Spanning(buy, "Cost", {0, 0}, {1, 1}), {}, "", "", 60, Look::Light, true);
  auto& splitter = card.AddComponent<Tesk::Tools::BooleanEventSplitter>();
  // These handlers change the colour only; they do not make the button unpressable.
  splitter.OnTrueEventTriggered.Bind([&buyImage] { buyImage.SetColor(Look::Green); });
  splitter.OnFalseEventTriggered.Bind([&buyImage] { buyImage.SetColor(Color::FromRgba8(140, 136, 150)); });
  auto& adjuster = card.AddComponent<UI::UITargetYPositionAdjuster>();
  adjuster._layoutRect = &RectTransform::Of(card);
  adjuster._boundLayoutRect = &RectTransform::Of(panel);
  tooltip._tooltipView = &view;
  tooltip._masteryUnlockEvent = parts.UnlockEvent;
  tooltip._playerDataAsset = parts.PlayerData;
  tooltip._positionAdjuster = &adjuster;
  tooltip._masteryTooltipData = parts.Tooltip;
  tooltip._buyButton = &buy;
  tooltip._buttonSplitter = &splitter;
  platform::Handle<Lobby::LobbyMasteryTooltip> self(&tooltip);
  buyButton.OnClick.AddListener([self] {
    if (Lobby::LobbyMasteryTooltip* shown = self.Get()) shown->OnUnlockEvent();
  });

  // An open tooltip is shown again in the new language.
  auto& language = host.AddComponent<Tesk::Tools::GameEventListener>();
  language.Event = parts.Texts.OnLanguageChanged;
  language.Response.Bind([self] {
    Lobby::LobbyMasteryTooltip* shown = self.Get();
    if (shown == nullptr || !shown->IsShown()) return;
    // Copied first, so ShowTooltip is not handed data it may be overwriting while it runs.
    const Lobby::MasteryTooltipData data = shown->TooltipData();
    shown->ShowTooltip(data);
  });
  view.SetActive(false);

  made.Tooltip = &tooltip;
  made.TooltipView = &view;
  made.BuyButton = &buy;
}

}  // namespace

// A kind without an entry gets the sparkles. The sprite's name carries the kind's number, for
// instance "Mastery3" for value 3, so different kinds never ask for a sprite under the same name.
const platform::Sprite& MasteryIconSprite(MasteryType type) {
  static const std::pair<MasteryType, const char*> glyphs[] = {
      {MasteryType::IncreaseMaxHp, "\xE2\x9D\xA4\xEF\xB8\x8F"},             // heart
      {MasteryType::IncreaseCriticalDamage, "\xF0\x9F\x92\xA5"},            // collision
      {MasteryType::IncreaseProtectRatio, "\xF0\x9F\xAA\xA8"},              // rock
      {MasteryType::IncreaseDamageRatio, "\xE2\x9A\x94\xEF\xB8\x8F"},       // crossed swords
      {MasteryType::IncreaseRestoreHpRatio, "\xF0\x9F\x92\x9A"},            // green heart
      {MasteryType::IncreasePetAbility, "\xF0\x9F\x90\xBE"},                // paw prints
      {MasteryType::GainShieldAtStart, "\xF0\x9F\x9B\xA1\xEF\xB8\x8F"},     // shield
      {MasteryType::RecoverHpAfterBattle, "\xF0\x9F\xA9\xB9"},              // bandage
      {MasteryType::IncreaseMaxMp, "\xF0\x9F\x94\xAE"},                     // crystal ball
      {MasteryType::IncreaseEarnCoin, "\xF0\x9F\xAA\x99"},                  // coin
      {MasteryType::IncreaseCriticalRatio, "\xF0\x9F\x8E\xAF"}};            // target
  const char* glyph = "\xE2\x9C\xA8";  // sparkles
  for (const auto& [kind, text] : glyphs)
    if (kind == type) glyph = text;
  return Look::EmojiSprite("Mastery" + std::to_string(static_cast<int>(type)), glyph);
}

LobbyMasteryPanelView BuildLobbyMasteryPanel(Node& panelArea, const LobbyMasteryPanelParts& parts) {
  platform::ActivationBatch batch;
  LobbyMasteryPanelView made;
  Node& panelNode = Look::Spanning(panelArea, "MasteryPanel", {0, 0}, {1, 1});
  // Switched off before any component is added, so the panel cannot start, and build its tree,
  // until its data, columns and templates are set.
  panelNode.SetActive(false);
  Node& title = Look::EdgeStrip(panelNode, "Title", true, TitleHeight);
  Look::AddText(title, parts.Texts, parts.TitleKey, "Mastery", 72, Look::Light, true);

  auto& panel = panelNode.AddComponent<LobbyMasteryPanel>();
  panel._vorlenData = parts.GameData;
  panel._playerData = parts.PlayerData;
  panel._masteryUnlockEvent = parts.UnlockEvent;
  made.Scroll = &BuildScroll(panelNode, panel, parts);
  made.Panel = &panel;
  // Last, so it is drawn and hit over the tree.
  BuildTooltip(panelNode, made, parts);
  // The pointers in the result own nothing; the nodes belong to the tree under the panel area.
  return made;
}

}  // namespace Vorlen::Meta
