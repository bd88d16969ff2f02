/*
 * Builds the battle panel's node tree in code and wires the carousel, play button, collect flights
 * and panel component to the assets passed in. The carousel receives a factory that builds one
 * stage page per call, so pages are made from its own copy of the parts. A click reaches its
 * component through a handle and does nothing once that component is gone. Each flight raises the
 * same collect event that the panel listens to, which is how a landing payment reaches the display
 * value.
 */
#include "Lobby/LobbyBattlePanelTemplate.h"

#include "Engine/Meta/Collect/CollectItem.h"
#include "StateChannels/GameEventListener.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/Feedbacks.h"
#include "platform/anim/PositionConstraint.h"
#include "platform/anim/UIParticleEmitter.h"
#include "platform/core/World.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace Vorlen::Lobby {

using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::Vec2;

namespace {

// The carousel's height, and a card's size within its page.
constexpr float CarouselHeight = 1000;
// On a page 1080 wide and 1000 high, this leaves 130 units free on each side of the card and 30
// above and below.
constexpr Vec2 CardSize{820, 940};
// Where the carousel's centre and the play button stand, as fractions of the panel's height.
constexpr float CarouselRow = 0.58f;
// Both rows are centres: the carousel reaches 500 units below its row and the play button 85 above
// its own. With 0.46 of the height between them, they stay apart only on a panel at least 585 /
// 0.46, about 1272 units, high.
constexpr float PlayRow = 0.12f;
const Color StampColour = Color::FromRgba8(60, 170, 80);

// The page pointer is filled in by the setup callback, which captures this function's locals by
// reference, so it must run before Instantiate returns.
LobbyStageUI* MakePage(Node& parent, const LobbyBattlePanelParts& parts) {
  LobbyStageUI* page = nullptr;
  platform::Instantiate(&parent, "Stage", [&](Node& node) {
    RectTransform::Of(node).SetSizeDelta({StagePageWidth, CarouselHeight});
    auto& element = node.AddComponent<platform::LayoutElement>();
    element.PreferredWidth = StagePageWidth;
    element.PreferredHeight = CarouselHeight;

    Node& card = Look::Placed(node, "Card", {0.5f, 0.5f}, {0, 0}, CardSize);
    Look::AddCard(card, Look::Card, false);
    auto& icon = Look::Placed(card, "Icon", {0.5f, 0.62f}, {0, 0}, {420, 420}).AddComponent<platform::Image>();
    icon.RaycastTarget = false;
    page = &node.AddComponent<LobbyStageUI>();
    page->_displayClearStageLevel = parts.Display.DisplayClearStageLevel;
    page->_icon = &icon;
    page->_levelNameText = &Look::AddText(Look::Placed(card, "Level", {0.5f, 0.9f}, {0, 0}, {760, 90}), {}, "", "", 56,
                                          Look::SoftInk, true);
    page->_nameText = &Look::AddText(Look::Placed(card, "Name", {0.5f, 0.28f}, {0, 0}, {760, 110}), {}, "", "", 72,
                                     Look::Ink, true);

    // The clear stamp over the icon's lower corner, punched in when the clear arrives.
    Node& mark = Look::Placed(card, "ClearMark", {0.5f, 0.45f}, {170, -60}, {300, 110});
    Look::AddCard(mark, StampColour, false);
    Look::AddText(Look::Spanning(mark, "Label", {0, 0}, {1, 1}), parts.Texts, parts.ClearKey, "CLEAR", 56, Look::Light,
                  true);
    // The label is a child of the stamp, so the tilt and the punch carry it along.
    mark.SetRotation(-12);
    auto& punch = mark.AddComponent<platform::FeedbackPlayer>();
    auto& scale = punch.Add<platform::ScalePunchFeedback>();
    scale.Duration = 0.4f;
    scale.Punch = {0.5f, 0.5f};
    scale.Target = &mark;
    mark.SetActive(false);
    page->_clearObject = &mark;
    // The player sits on the stamp's own node, so the event switches the node on before playing.
    // Handles are captured because the binding may be asked to run after the stamp is destroyed.
    platform::Handle<Node> markHandle(&mark);
    platform::Handle<platform::FeedbackPlayer> punchHandle(&punch);
    page->_clearMarkEvent.Bind([markHandle, punchHandle] {
      if (Node* shown = markHandle.Get()) shown->SetActive(true);
      if (platform::FeedbackPlayer* player = punchHandle.Get()) player->Play();
    });

    // The stage's texts follow a language change.
    auto& language = node.AddComponent<Tesk::Tools::GameEventListener>();
    language.Event = parts.Texts.OnLanguageChanged;
    // The page is bound by plain pointer; listener and page sit on the same node and so go
    // together.
    language.Response.Bind(page, &LobbyStageUI::Refresh);
  });
  return page;
}

// The x is a fraction of the view's width. On a view 1080 wide, 0.07 centres the left arrow at
// 75.6, so its 110 units run from about 21 to 131 and fill the margin beside the card.
platform::Button& Arrow(Node& view, const char* name, float x, const char* glyph) {
  Node& node = Look::Placed(view, name, {x, CarouselRow}, {0, 0}, {110, 180});
  auto& button = Look::AddButton(node, Look::Gold);
  Look::AddText(Look::Spanning(node, "Glyph", {0, 0}, {1, 1}), {}, "", glyph, 72, Look::Ink, true);
  return button;
}

Tesk::Engine::CollectItem& Flight(Node& layer, const char* name, const platform::Sprite* particle, Node& from,
                                  Tesk::Tools::GameEventInt* paid) {
  Node& node = Look::Placed(layer, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The item moves its own node to where the gain was; with no such place the emitter stays on
  // the carousel, where the last run's stage is shown.
  Node& emitterNode = Look::Placed(node, "Emitter", {0.5f, 0.5f}, {0, 0}, {80, 80});
  auto& follow = emitterNode.AddComponent<platform::PositionConstraint>();
  follow.SetSource(0, {platform::Handle<Node>(&from), 1});
  auto& emitter = emitterNode.AddComponent<platform::UIParticleEmitter>();
  emitter.Duration = 0.6f;
  emitter.SpreadTime = 0.2f;
  emitter.SpreadSpeed = 700;
  emitter.FlightTime = 0.5f;
  emitter.ParticleSprite = particle;
  emitter.ParticleSize = {72, 72};
  auto& item = node.AddComponent<Tesk::Engine::CollectItem>();
  item._particle = &emitter;
  // With gold shown at 100 and really 160, the payments raise this event and the panel adds each
  // one to the 100. Without an event nothing is added on the way, and the counter takes the real
  // value when the finish callback from StartCollect runs.
  item._collectorEvent.Bind([paid](int payment) {
    if (paid != nullptr) paid->RaiseEvent(payment);
  });
  return item;
}

}  // namespace

LobbyBattlePanelView BuildLobbyBattlePanel(Node& panelArea, Node& flightLayer, const LobbyBattlePanelParts& parts) {
  // The panel's OnEnable reads the collect events and the entry event from fields assigned only
  // after AddComponent. The batch is declared first so that it stays in scope until the last of
  // them is set.
  platform::ActivationBatch batch;
  LobbyBattlePanelView made;
  Node& root = Look::Spanning(panelArea, "BattlePanel", {0, 0}, {1, 1});
  // Keep the panel component off this node: hiding it would run the panel's OnDisable, dropping
  // its collect listeners, and showing it again would raise the entry event once more.
  Node& view = Look::Spanning(root, "View", {0, 0}, {1, 1});
  made.View = &view;

  Node& scrollNode = Look::Placed(view, "StageScroll", {0.5f, CarouselRow}, {0, 0}, {StagePageWidth, CarouselHeight});
  // Clips the row of pages to the width of one, so neighbours show only while scrolling.
  scrollNode.AddComponent<platform::RectMask2D>();
  auto& scroll = scrollNode.AddComponent<platform::ScrollRect>();
  scroll.Vertical = false;
  scroll.SetViewport(&RectTransform::Of(scrollNode));
  // Transparent, so a drag anywhere on the carousel moves it.
  auto& catcher = scrollNode.AddComponent<platform::Image>();
  catcher.SetColor(Color::Clear());
  Node* content = scrollNode.CreateChild("Content");
  auto& contentRect = RectTransform::Of(*content);
  // Anchored to the left edge over the full height with the pivot at the left, so the row grows to
  // the right as pages are added; the zero height below means exactly the viewport's height.
  contentRect.SetAnchors({0, 0}, {0, 1});
  contentRect.SetPivot({0, 0.5f});
  contentRect.SetSizeDelta({StagePageWidth, 0});
  content->AddComponent<platform::HorizontalLayoutGroup>();
  // The width comes from the pages' preferred widths: three pages of 1080 need 3240 units,
  // replacing the single page width set above.
  content->AddComponent<platform::ContentSizeFitter>().HorizontalFit = platform::ContentSizeFitter::FitMode::PreferredSize;
  scroll.SetContent(&contentRect);

  auto& left = Arrow(view, "LeftArrow", 0.07f, "<");
  auto& right = Arrow(view, "RightArrow", 0.93f, ">");

  auto& carousel = view.CreateChild("Carousel")->AddComponent<LobbyStageScrollUI>();
  carousel._displayClearStageLevel = parts.Display.DisplayClearStageLevel;
  carousel._mainGameStageDataAsset = parts.SelectedStage;
  // The factory is kept by the carousel and can be called after this function has returned, so it
  // holds a copy rather than the caller's reference.
  LobbyBattlePanelParts pageParts = parts;
  carousel._lobbyStageTemplate = [pageParts](Node& parent) { return MakePage(parent, pageParts); };
  carousel._stageUIContainer = content;
  carousel._scrollArea = &scroll;
  carousel._vorlenDataAsset = parts.GameData;
  carousel._leftArrow = &left.GetNode();
  carousel._rightArrow = &right.GetNode();
  platform::Handle<LobbyStageScrollUI> carouselHandle(&carousel);
  left.OnClick.AddListener([carouselHandle] {
    if (LobbyStageScrollUI* c = carouselHandle.Get()) c->OnScrollPrevStage();
  });
  right.OnClick.AddListener([carouselHandle] {
    if (LobbyStageScrollUI* c = carouselHandle.Get()) c->OnScrollNextStage();
  });
  made.Carousel = &carousel;

  Node& play = Look::Placed(view, "Play", {0.5f, PlayRow}, {0, 0}, {560, 170});
  auto& playButton = Look::AddButton(play, Look::Green);
  Look::AddText(Look::Spanning(play, "Label", {0, 0}, {1, 1}), parts.Texts, parts.PlayKey, "Play", 80, Look::Light, true);
  made.PlayButton = &play;

  made.PlaySplitter = &root.AddComponent<Tesk::Tools::BooleanEventSplitter>();
  auto& panel = root.AddComponent<LobbyBattlePanel>();
  panel._playerDataAsset = parts.PlayerData;
  panel._vorlenDataAsset = parts.GameData;
  panel._registerEntryEvent = parts.EntryEvents;
  panel._openPopupEvent = parts.OpenPopup;
  panel._stageScrollUI = &carousel;
  panel._completeButton = &play;
  panel._changeSceneEvent = made.PlaySplitter;
  // The event given to each flight must be the one assigned to the matching field below; crossed,
  // gold's payments would count up another resource's display value.
  panel._collectItemExp = &Flight(flightLayer, "CollectExp", parts.ExpParticle, scrollNode, parts.CollectExp);
  panel._collectItemGold = &Flight(flightLayer, "CollectGold", parts.GoldParticle, scrollNode, parts.CollectGold);
  panel._collectItemSoul = &Flight(flightLayer, "CollectSoul", parts.SoulParticle, scrollNode, parts.CollectSoul);
  panel._collectExpPivot = parts.ExpPivot;
  panel._collectGoldPivot = parts.GoldPivot;
  panel._collectSoulPivot = parts.SoulPivot;
  panel._collectExpEvent = parts.CollectExp;
  panel._collectGoldEvent = parts.CollectGold;
  panel._collectSoulEvent = parts.CollectSoul;
  panel._touchBlockObject = parts.TouchBlock;
  panel._isEnablePopup = parts.PopupOpen;
  // Copies only the pointers, so the panel, carousel and pages share one stored clear level, which
  // the panel updates after the carousel's clear sequence.
  panel._data = parts.Display;
  platform::Handle<LobbyBattlePanel> panelHandle(&panel);
  playButton.OnClick.AddListener([panelHandle] {
    if (LobbyBattlePanel* p = panelHandle.Get()) p->OnClickPlayButton();
  });
  made.Panel = &panel;
  return made;
}

}  // namespace Vorlen::Lobby
