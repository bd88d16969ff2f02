/*
 * Builds the run's display from code, one function per part, and BuildRunHud joins the parts under
 * one stretched root. Each builder creates nodes, adds the components, fills their scene fields
 * with the channels from its parts struct, and returns the main component. Values that change
 * during play, such as the floor or the gauge numbers, start as empty text and are left to those
 * components. Click listeners reach their component through a handle, or hold a copied event
 * pointer, because they run long after the builder's arguments are gone. Creation order matters
 * throughout, since later siblings lie over earlier ones.
 */
#include "Core/UI/RunHudTemplate.h"

#include "Engine/Util/ScreenParts.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;
using Tesk::Engine::Meta::PopupType;
using namespace RunScreen;

namespace {

// The display's layout, in canvas units of the reference screen.
constexpr Vec2 BattleButtonSize{330, 150};
// The top row has to fit between the corner buttons. On a screen 1080 wide the strip, centred at
// its default anchor, spans 150 to 930, the info button ends near 131 and the settings button
// begins near 949. Widening the strip by more than about 38 units makes it touch both.
constexpr Vec2 StripSize{780, 90};
constexpr float StripSpacing = 10;
constexpr Vec2 StatusSize{760, 130};
constexpr Vec2 CornerButtonSize{110, 110};
constexpr Vec2 SettingsAnchor{0.93f, 0.955f};
constexpr Vec2 InfoAnchor{0.07f, 0.955f};
constexpr Vec2 NoticeSize{820, 460};

// The two tints of a floor mark. White leaves the sprite's own colours unchanged, and the grey
// darkens them.
const Color LitColour = Color::White();
const Color DimmedColour{0.36f, 0.38f, 0.44f, 1};
const Color HpColour = Color::FromRgba8(214, 64, 64);
const Color ManaColour = Color::FromRgba8(64, 128, 226);
const Color TroughColour = Color::FromRgba8(24, 28, 40);

// One mark of the floor strip: a picture lit or dimmed by its splitter, with an optional number.
BattleProgressElementUI* ProgressElement(Node& parent, const char* name, Vec2 size, const platform::Sprite* sprite,
                                         bool numbered) {
  // The mark gets a size but no position, as the row it is created in places it.
  Node* node = parent.CreateChild(name);
  platform::RectTransform::Of(*node).SetSizeDelta(size);
  // Starts dimmed, so a mark looks unreached until its splitter reports true.
  auto& image = Tesk::Engine::AddPicture(*node, sprite, DimmedColour);
  auto& element = node->AddComponent<BattleProgressElementUI>();
  auto& splitter = node->AddComponent<Tesk::Tools::BooleanEventSplitter>();
  // The splitter's callbacks share this handle and test it first, so a late event after the image
  // is destroyed does nothing.
  platform::Handle<platform::Image> picture(&image);
  splitter.OnTrueEventTriggered.Bind([picture] {
    if (picture) picture->SetColor(LitColour);
  });
  splitter.OnFalseEventTriggered.Bind([picture] {
    if (picture) picture->SetColor(DimmedColour);
  });
  element._turnOn = &splitter;
  // The number scales with the mark: a dot 52 high gets text of about 23. Without `numbered` the
  // element's _text is not set here.
  if (numbered) element._text = &AddText(StretchedElement(*node, "Number"), "", size.y * 0.45f, PanelColour, true);
  return &element;
}

// A bar filled from the left over a dark trough, with its number in the middle.
platform::Image& Gauge(Node& parent, const char* name, Vec2 anchor, Vec2 size, Color colour, platform::Text*& text) {
  Node& trough = PinnedElement(parent, name, anchor, size);
  trough.AddComponent<platform::Image>().SetColor(TroughColour);
  Node& fillNode = StretchedElement(trough, "Fill");
  // On a stretched node the size delta is relative to the parent, so -8 leaves a rim of 4 units on
  // each side: a trough of 640 x 52 holds a fill of 632 x 44.
  platform::RectTransform::Of(fillNode).SetSizeDelta({-8, -8});
  auto& fill = fillNode.AddComponent<platform::Image>();
  fill.SetColor(colour);
  // The filled type is what makes FillAmount, which PlayerStatusUI sets on each refresh, cut the
  // bar. The fill keeps its full size and is only drawn in part.
  fill.Type = platform::ImageType::Filled;
  fill.Method = platform::FillMethod::Horizontal;
  fill.FillOrigin = 0;
  fill.RaycastTarget = false;
  // Made after the fill so the number stays readable on top of it. The caller receives the text
  // through the reference parameter, because the return value is the fill image.
  text = &AddText(StretchedElement(trough, "Value"), "", size.y * 0.62f, LabelColour, true);
  return fill;
}

}  // namespace

BattleButtonUI& BuildBattleButton(Node& parent, const BattleButtonParts& parts) {
  platform::Button& button = AddTextButton(parent, "BattleButton", parts.Anchor, BattleButtonSize, "", GoColour);
  Node& node = button.GetNode();
  auto& ui = node.AddComponent<BattleButtonUI>();
  ui._currentFloor = parts.CurrentFloor;
  ui._buyItemCount = parts.BuyItemCount;
  ui._collectionVorlenGameItemAgent = parts.ItemViews;
  ui._openPopup = parts.OpenPopup;
  // The label reads "⚔ 3F": the swords as a picture, the floor as the text.
  auto* label = node.Find("Label")->GetComponent<platform::Text>();
  // Moves the label into the right 62 percent of the button to make room for the picture. On the
  // button's 330 units the label starts at about 125, and the swords are centred at about 79.
  platform::RectTransform::Of(label->GetNode()).SetAnchors({0.38f, 0}, {1, 1});
  ui._battleButtonText = label;
  Node& swords = PinnedElement(node, "Swords", {0.24f, 0.5f}, {110, 110});
  Tesk::Engine::AddPicture(swords, &GlyphSprite("HudSwords", "\xE2\x9A\x94\xEF\xB8\x8F", Color::Clear()),
                           Color::White());

  // The countdown covers the screen and takes every touch while it runs.
  Node& count = StretchedElement(parts.CountdownParent != nullptr ? *parts.CountdownParent : parent, "Countdown");
  count.SetActive(false);
  count.AddComponent<platform::Image>().SetColor({0, 0, 0, 0.35f});
  // The countdown component has to sit on this same node: _countObject refers to the node, and
  // BuildRunHud gets the component back from it.
  auto& countdown = count.AddComponent<BattleCountdown>();
  countdown._changeGameModeEvent = parts.ChangeGameMode;
  countdown._countText = &AddText(PinnedElement(count, "Count", {0.5f, 0.55f}, {400, 400}), "", 300, GoldColour, true);
  ui._countObject = &count;

  platform::Handle<BattleButtonUI> self(&ui);
  button.OnClick.AddListener([self] {
    if (self) self->EnterBattle();
  });
  return ui;
}

BattleProgressUI& BuildBattleProgress(Node& parent, const BattleProgressParts& parts) {
  Node& strip = PinnedElement(parent, "BattleProgress", parts.Anchor, StripSize);
  // A backdrop only, so it must not catch touches.
  AddPanel(strip, {0, 0, 0, 0.35f}).RaycastTarget = false;
  auto& ui = strip.AddComponent<BattleProgressUI>();
  ui._currentFloor = parts.CurrentFloor;
  ui._textFloor = &AddText(PinnedElement(strip, "Floor", {0.09f, 0.5f}, {120, 80}), "", 48, GoldColour, true);
  // The row takes the strip's width less 180, which is 600 units, and is centred at 0.57. It
  // therefore spans about 145 to 745 and clears the floor label, which ends near 130.
  Node& marks = AddRow(strip, "Marks", {0.57f, 0.5f}, {StripSize.x - 180, StripSize.y}, StripSpacing);
  ui._elementContainer = &marks;

  const platform::Sprite& flag = GlyphSprite("HudStart", "\xF0\x9F\x9A\xA9", GoldColour);
  const platform::Sprite& dot = GlyphSprite("HudDot", "", GoldColour);
  const platform::Sprite& boss = GlyphSprite("HudBoss", "\xF0\x9F\x92\x80", LeaveColour);
  // These factories run later, when the strip makes its marks. Capturing `flag` by reference binds
  // to the sprite itself and not to the local name, so the sprites have to live as long as the
  // strip can still create marks.
  ui._startElement = [&flag](Node& p) { return ProgressElement(p, "Start", {64, 64}, &flag, false); };
  ui._lineElement = [](Node& p) { return ProgressElement(p, "Line", {48, 14}, nullptr, false); };
  // Dots are the only marks that carry a number.
  ui._dotElement = [&dot](Node& p) { return ProgressElement(p, "Dot", {52, 52}, &dot, true); };
  ui._bossElement = [&boss](Node& p) { return ProgressElement(p, "Boss", {72, 72}, &boss, false); };
  return ui;
}

PlayerStatusUI& BuildPlayerStatus(Node& parent, const PlayerStatusParts& parts) {
  Node& panel = PinnedElement(parent, "PlayerStatus", parts.Anchor, StatusSize);
  AddPanel(panel, {0, 0, 0, 0.35f}).RaycastTarget = false;
  auto& ui = panel.AddComponent<PlayerStatusUI>();
  Tesk::Engine::AddPicture(PinnedElement(panel, "Heart", {0.06f, 0.68f}, {56, 56}),
                           &GlyphSprite("HudHeart", "\xE2\x9D\xA4\xEF\xB8\x8F", Color::Clear()), Color::White());
  Tesk::Engine::AddPicture(PinnedElement(panel, "Drop", {0.06f, 0.26f}, {48, 48}),
                           &GlyphSprite("HudMana", "\xF0\x9F\x92\xA7", Color::Clear()), Color::White());
  // Gauge writes its text through a reference to a raw pointer, which a handle field cannot bind
  // to, so locals carry the two texts over to the fields.
  platform::Text* hpText = nullptr;
  platform::Text* manaText = nullptr;
  ui._hpGauge = &Gauge(panel, "Hp", {0.54f, 0.68f}, {640, 52}, HpColour, hpText);
  ui._manaGauge = &Gauge(panel, "Mana", {0.54f, 0.26f}, {640, 36}, ManaColour, manaText);
  ui._hpText = hpText;
  ui._manaText = manaText;
  return ui;
}

PopupOpenButtonEvent& BuildPopupOpenButton(Node& parent, const char* name, const PopupButtonParts& parts) {
  Node& node = PinnedElement(parent, name, parts.Anchor, CornerButtonSize);
  // The node's name also goes into the sprite's name, for example "HudButtonSettings", so buttons
  // with different names ask for different sprites.
  const std::string spriteName = std::string("HudButton") + name;
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(&GlyphSprite(spriteName, parts.Glyph, CardColour, platform::SpriteShape::Circle, 0.62f));
  auto& button = node.AddComponent<platform::Button>();
  button.SetTargetGraphic(&image);
  auto& opener = node.AddComponent<PopupOpenButtonEvent>();
  opener._eventPopup = parts.OpenPopup;
  opener._popupType = parts.Type;
  platform::Handle<PopupOpenButtonEvent> self(&opener);
  button.OnClick.AddListener([self] {
    if (self) self->OnClick();
  });
  return opener;
}

Tesk::Engine::Meta::PopupBehaviour& BuildNoticePopup(Node& parent, const char* name, const NoticePopupParts& parts) {
  Node& root = StretchedElement(parent, name);
  // The popup component sits on the node that is switched off here, so showing the notice means
  // activating this root, dimmer included.
  root.SetActive(false);
  auto& popup = root.AddComponent<Tesk::Engine::Meta::PopupBehaviour>();
  // The dimmer takes the touches meant for the game behind the notice.
  StretchedElement(root, "Dimmer").AddComponent<platform::Image>().SetColor(Dim);
  Node& panel = PinnedElement(root, "Panel", {0.5f, 0.5f}, NoticeSize);
  AddPanel(panel, PanelColour);
  auto& text = AddText(PinnedElement(panel, "Text", {0.5f, 0.64f}, {NoticeSize.x - 100, 220}), parts.Text, 50,
                       LabelColour, false, parts.Texts, parts.TextKey);
  text.WordWrapping = true;
  platform::Button& ok =
      AddTextButton(panel, "Ok", {0.5f, 0.2f}, {300, 110}, parts.Button, GoColour, parts.Texts, parts.ButtonKey);
  // Only the pointer is copied, since `parts` may be a temporary. The event carries no popup type,
  // so its listeners decide what closes, and without an event the button does nothing.
  Tesk::Tools::GameEventBase<>* close = parts.ClosePopup;
  ok.OnClick.AddListener([close] {
    if (close != nullptr) close->RaiseEvent();
  });
  return popup;
}

RunHud BuildRunHud(Node& parent, const RunHudParts& parts) {
  RunHud hud;
  Node& root = StretchedElement(parent, "Hud");
  hud.Root = &root;
  // Parts not given a position here, the strip and the player status, use the default anchors of
  // their structs.
  hud.Progress = &BuildBattleProgress(root, {.CurrentFloor = parts.CurrentFloor});
  hud.PlayerStatus = &BuildPlayerStatus(root);
  hud.SettingsButton = &BuildPopupOpenButton(root, "Settings",
                                             {.OpenPopup = parts.OpenPopup,
                                              .Type = PopupType::Setting,
                                              .Glyph = "\xE2\x9A\x99\xEF\xB8\x8F",
                                              .Anchor = SettingsAnchor});
  hud.InfoButton = &BuildPopupOpenButton(
      root, "Info",
      {.OpenPopup = parts.OpenPopup, .Type = PopupType::Info, .Glyph = "\xE2\x9D\x93", .Anchor = InfoAnchor});

  // The button may live under another node, so that it can be shown and hidden apart from the
  // display. Its countdown still goes under the root, and so covers the screen wherever the button
  // stands.
  Node& buttonParent = parts.BattleButtonParent != nullptr ? *parts.BattleButtonParent : root;
  hud.BattleButton = &BuildBattleButton(buttonParent, {.CurrentFloor = parts.CurrentFloor,
                                                       .BuyItemCount = parts.BuyItemCount,
                                                       .ItemViews = parts.ManageItemViews,
                                                       .OpenPopup = parts.OpenPopup,
                                                       .ChangeGameMode = parts.ChangeGameMode,
                                                       .Anchor = parts.BattleButtonAnchor,
                                                       .CountdownParent = &root});
  hud.Countdown = hud.BattleButton->_countObject->GetComponent<BattleCountdown>();

  // The notices sit above the display.
  Node& notices = StretchedElement(root, "Notices");
  // The three notices differ only in name, text and text key. They share one close event and the
  // same button key, and all start inactive.
  hud.EmptyItemNotice = &BuildNoticePopup(notices, "NotiEmptyItem",
                                          {.ClosePopup = parts.ClosePopup,
                                           .Text = "Put an item in your backpack first.",
                                           .TextKey = "Ingame_Noti_EmptyItem",
                                           .ButtonKey = "Common_OK",
                                           .Texts = parts.Texts});
  hud.NotConsumeItemNotice = &BuildNoticePopup(notices, "NotiNotConsumeItem",
                                               {.ClosePopup = parts.ClosePopup,
                                                .Text = "You haven't bought anything on this floor yet.",
                                                .TextKey = "Ingame_Noti_NotConsumeItem",
                                                .ButtonKey = "Common_OK",
                                                .Texts = parts.Texts});
  hud.ItemUnequippedNotice = &BuildNoticePopup(notices, "NotiItemUnequipped",
                                               {.ClosePopup = parts.ClosePopup,
                                                .Text = "An item in storage still fits in your backpack.",
                                                .TextKey = "Ingame_Noti_ItemUnequipped",
                                                .ButtonKey = "Common_OK",
                                                .Texts = parts.Texts});
  // The struct holds plain pointers into the node tree and owns nothing, so they are valid only
  // while those nodes exist.
  return hud;
}

}  // namespace Vorlen::Core
