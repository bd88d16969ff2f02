/*
 * Gives tests a working mastery screen made in code, with helpers to set resources, tap and read
 * the result. A test fills the tree and the stored resources first, then calls Build, which wires
 * panel, icons, tooltip and button to the same data and player. A tapped icon publishes on the
 * tooltip channel, the tooltip opens, and its buy button goes through the tooltip, which shares
 * the unlock event with the panel. Red dots on the icons and on the mastery button hang on one
 * further event. Assets and events are declared ahead of the runtime because the components'
 * listeners on them must be removed while they still exist.
 */
#pragma once
// The lobby's mastery panel as the lobby scene would build it: a canvas with a vertical scroll
// view whose content is anchored at its bottom edge (the first level at the bottom), rows and
// their shades laid out upwards, each node a pressable icon with its look per state, red dot and
// charge line; the tooltip with its buy button over it; the mastery button's red dot. Resources
// live in stored variables over a fresh memory store.
//
// Frames last 1/64 s, so the 0.5 s scroll ends in whole frames.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/RunTestSupport.h"
#include "Engine/Meta/RedDot/RedDotActivator.h"
#include "Engine/Util/LevelStateView.h"
#include "Meta/Mastery/LobbyMasteryPanel.h"
#include "Meta/Mastery/LobbyMasteryRedDotHandler.h"
#include "Meta/Mastery/LobbyMasteryTooltip.h"
#include "Meta/Mastery/MasteryBgElement.h"
#include "Meta/Mastery/MasteryElement.h"
#include "Meta/Mastery/MasteryIconAgent.h"
#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/TypedGameEvents.h"
#include "UI/UITargetYPositionAdjuster.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/Sprite.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace masterytest {

// A power of two, so frame times add up without rounding: 0.5 s is exactly 32 frames.
inline constexpr float FrameSeconds = 1.f / 64.f;

using Vorlen::Lobby::LobbyMasteryRedDotHandler;
using Vorlen::Lobby::LobbyMasteryTooltip;
using Vorlen::Meta::LobbyMasteryPanel;
using Vorlen::Meta::MasteryElement;
using Vorlen::Meta::MasteryIconAgent;
using Vorlen::Meta::MasteryIconState;
using MasteryNode = Vorlen::GameAssets::VorlenDataAsset::MasteryData;



// A key that was never stored gives -999, so a test can tell it from a stored 0.
inline int Stored(const std::string& key) { return platform::KeyValueStore::Current().GetInt(key, -999); }

// Makes a sprite on first use and returns the same one afterwards. The name alone is the key: a
// second call with a known name gets the first sprite, whatever shape it asks for. The sprites are
// held by pointer, so references handed out earlier stay valid when the vector grows, and being
// static they outlive each scene.
inline const platform::Sprite& Shape(const char* name, platform::SpriteShape shape) {
  static std::vector<std::unique_ptr<platform::Sprite>> made;
  for (const auto& sprite : made)
    if (sprite->Name == name) return *sprite;
  auto sprite = std::make_unique<platform::Sprite>();
  sprite->Name = name;
  sprite->Kind = platform::SpriteKind::Panel;
  sprite->Shape = shape;
  sprite->PixelSize = {128, 128};
  sprite->CornerRadius = 32;
  made.push_back(std::move(sprite));
  return *made.back();
}

// Cached like Shape, under a name made from the type's number, so icons of one type share a
// sprite.
inline const platform::Sprite& Glyph(MasteryType type) {
  static std::vector<std::unique_ptr<platform::Sprite>> made;
  static const std::pair<MasteryType, const char*> glyphs[] = {
      {MasteryType::IncreaseMaxHp, "❤️"},        {MasteryType::IncreaseDamageRatio, "⚔️"},
      {MasteryType::GainShieldAtStart, "🛡️"},    {MasteryType::IncreaseEarnCoin, "🪙"},
      {MasteryType::IncreaseRestoreHpRatio, "💚"}, {MasteryType::IncreaseMaxMp, "🔮"},
      {MasteryType::IncreaseCriticalRatio, "🎯"},  {MasteryType::IncreaseProtectRatio, "🪨"},
      {MasteryType::IncreasePetAbility, "🐾"}};
  const std::string name = "Mastery" + std::to_string(static_cast<int>(type));
  for (const auto& sprite : made)
    if (sprite->Name == name) return *sprite;
  auto sprite = std::make_unique<platform::Sprite>();
  sprite->Name = name;
  sprite->Kind = platform::SpriteKind::Emoji;
  sprite->Shape = platform::SpriteShape::Circle;
  sprite->Fill = platform::Color::Clear();
  sprite->PixelSize = {128, 128};
  // Stands for a type that has no pair in the table; the loop below overwrites it for the listed
  // ones.
  sprite->Glyph = "✨";
  for (const auto& [kind, glyph] : glyphs)
    if (kind == type) sprite->Glyph = glyph;
  made.push_back(std::move(sprite));
  return *made.back();
}

// Resources and the tree's data; levels 1 to 4 begin at 0, 100, 200 and 300 experience.
class MasteryAssets : public runtest::MemoryAssetsTest {
 protected:
  // Each resource is a stored integer whose key equals its name, so "Channels/Gold" reads and
  // writes the key "Gold" that the helpers below set directly.
  MasteryAssets() {
    for (const char* name : {"Exp", "Gold", "Soul"})
      db.AddMemoryAsset(std::string("Channels/") + name,
                        std::string(R"({"type": "StoredVariableInt", "key": ")") + name + R"(", "value": 0})");
    // Each entry is the experience needed on top of the level before, with the level as index:
    // level 3 takes 0 + 100 + 100 = 200.
    player = Add<Vorlen::Core::PlayerDataAsset>("Data/Player", R"({"type": "PlayerDataAsset",
        "resourceValue": {"keys": ["Exp", "Gold", "Soul"], "values": ["Channels/Exp", "Channels/Gold", "Channels/Soul"]},
        "expTable": [0, 0, 100, 100, 100]})");
    // Points at the member itself, so levels added later are seen through it. A fixture that wants
    // another tree replaces the pointer before Build, which copies it into the panel and the
    // button's handler.
    data = &ownData;
  }

  // Goes to the store directly, not through the player or the variables.
  static void Store(const std::string& key, int value) { platform::KeyValueStore::Current().SetInt(key, value); }
  // Stores the lowest experience of the level, for example 200 for level 3. The experience table
  // ends at level 4.
  void SetLevel(int level) { Store("Exp", 100 * (level - 1)); }
  void SetGold(int gold) { Store("Gold", gold); }

  // A node bought for `gold` (or `soul` when given) from `level`.
  MasteryNode Mastery(int level, MasteryType type, int value, int gold, int soul = 0) {
    MasteryNode node;
    node.Level = level;
    node.Type = type;
    node.Value = value;
    // A node has one price: any positive `soul` wins and `gold` is then ignored, so gold 50 with
    // soul 1 costs one soul. The node belongs to no tree until AddLevel takes it.
    node.Cost = soul > 0 ? Vorlen::Meta::GameResourceItem{GameResourceType::Soul, soul}
                         : Vorlen::Meta::GameResourceItem{GameResourceType::Gold, gold};
    return node;
  }
  // Takes both arguments over by move. Without a special node the row keeps an empty optional.
  void AddLevel(int level, std::vector<MasteryNode> normal, std::optional<MasteryNode> special = std::nullopt) {
    Vorlen::GameAssets::VorlenDataAsset::MasteryLevelData row;
    row.Normal = std::move(normal);
    row.Special = std::move(special);
    ownData.Masteries.Add(level, std::move(row));
  }

  Vorlen::Core::PlayerDataAsset* player = nullptr;
  Vorlen::GameAssets::VorlenDataAsset ownData;
  // The tree shown: ownData, or a shipped asset.
  const Vorlen::GameAssets::VorlenDataAsset* data = nullptr;
};

// Assets first: the scene's listeners are removed from them when the runtime shuts down.
class MasteryScene : public MasteryAssets {
 protected:
  // The input queue is shared by the whole process, so presses left by an earlier test would
  // otherwise land in this scene.
  MasteryScene() : runtime(platform::RuntimeOptions{FrameSeconds, 7}) { platform::InputQueue::Clear(); }
  // Runs before the members are destroyed, so both the channel and `onPress` are still there. The
  // listener is built anew from the same function object, which matches it to the one Build added.
  ~MasteryScene() override { tooltipChannel.RemoveListener(Tesk::Tools::Listener<Vorlen::Lobby::MasteryTooltipData>::Of(onPress)); }

  // Builds the lobby's mastery screen and lets it settle: the build, the lines a frame later,
  // the scroll.
  void Build(int settleFrames = 40) {
    using namespace platform;
    // Added before the scene exists, so the recorder is in place for the first tooltip an icon
    // publishes.
    tooltipChannel.AddListener(Tesk::Tools::Listener<Vorlen::Lobby::MasteryTooltipData>::Of(onPress));
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    // Everything is built inside this one callback, so components wake only after the whole tree
    // and its references are in place; the panel, for one, needs its columns and templates by
    // then.
    root = Instantiate(nullptr, "Lobby", [this](Node& node) {
      node.AddComponent<Canvas>();
      node.AddComponent<CanvasScaler>();
      RectTransform::Of(node).SetSizeDelta({1080, 1920});
      node.AddComponent<Image>().SetColor(Color::FromRgba8(34, 30, 48));
      BuildScroll(node);
      BuildButton(node);
      // Last, so it is drawn and hit over everything else.
      BuildTooltip(node);
    });
    // The scroll takes 32 of the default 40 frames, which leaves 8 for the build and the lines
    // before it.
    runtime.Step(settleFrames);
  }

  // Both anchors are the same point, so the size delta is the plain size; with stretched anchors
  // it would be added to the parent's.
  static platform::RectTransform& Place(platform::Node& node, platform::Vec2 anchor, platform::Vec2 at, platform::Vec2 size) {
    auto& rect = platform::RectTransform::Of(node);
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
  }
  using RectTransform = platform::RectTransform;

  static platform::Image& Fill(platform::Node& node, platform::Color color, const platform::Sprite* sprite = nullptr) {
    auto& image = node.AddComponent<platform::Image>();
    image.SetColor(color);
    image.SetSprite(sprite);
    return image;
  }

  // Leaves the text empty: the component that receives the label writes it.
  static platform::Text& Label(platform::Node& parent, const std::string& name, platform::Vec2 at, platform::Vec2 size,
                               int fontSize, platform::Color color) {
    platform::Node* node = parent.CreateChild(name);
    Place(*node, {0.5f, 0.5f}, at, size);
    auto& text = node->AddComponent<platform::Text>();
    text.FontSize = fontSize;
    text.SetColor(color);
    text.Alignment = platform::TextAnchor::MiddleCenter;
    return text;
  }

  void BuildScroll(platform::Node& parent) {
    using namespace platform;
    Node* view = parent.CreateChild("MasteryScroll");
    auto& viewRect = RectTransform::Of(*view);
    viewRect.SetAnchors({0, 0}, {1, 1});
    // Stretched over the canvas, 200 shorter and moved down by 100: of 1920 units it covers 0 to
    // 1720, so the bottom edge stays put and a strip of 200 stays free at the top.
    viewRect.SetSizeDelta({0, -200});
    viewRect.SetAnchoredPosition({0, -100});
    view->AddComponent<RectMask2D>();
    scroll = &view->AddComponent<ScrollRect>();
    scroll->Horizontal = false;
    // Clamped keeps the content inside its limits, with no overshoot that would still be moving
    // when a test reads positions.
    scroll->Movement = ScrollRect::MovementType::Clamped;
    scroll->SetViewport(&viewRect);
    Node* content = view->CreateChild("Content");
    auto& contentRect = RectTransform::Of(*content);
    // Anchors and pivot sit on the bottom edge, so added height extends the content upwards and
    // the first level stays where it is.
    contentRect.SetAnchors({0, 0}, {1, 0});
    contentRect.SetPivot({0.5f, 0});
    contentRect.SetSizeDelta({0, 400});
    scroll->SetContent(&contentRect);

    // The shades come before the rows among the siblings, so they are drawn beneath the icons and
    // badges.
    Node* shades = content->CreateChild("Backgrounds");
    Node* rows = content->CreateChild("Rows");
    // Both columns get the same layout. If one differed in padding, order or alignment, the shades
    // would no longer line up with the rows.
    for (Node* column : {shades, rows}) {
      auto& rect = RectTransform::Of(*column);
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetSizeDelta({0, 0});
      auto& layout = column->AddComponent<VerticalLayoutGroup>();
      layout.ReverseArrangement = true;
      layout.ChildControlWidth = true;
      layout.ChildForceExpandWidth = true;
      layout.ChildAlignment = TextAnchor::LowerCenter;
      // Lifts the first row above the mastery button, which covers 20 to 180 from the bottom of
      // the screen.
      layout.Padding.Bottom = 200;
    }
    // Shade i tells whether row i + 1 is out of reach, so it lies over that row: the shades
    // stand one row higher than the rows, the last one over the room above the tree.
    RectTransform::Of(*shades).SetAnchoredPosition({0, LobbyMasteryPanel::RowHeight});

    Node* panelNode = parent.CreateChild("MasteryPanel");
    panel = &panelNode->AddComponent<LobbyMasteryPanel>();
    // `data` and `player` are read here, so a change to either pointer after Build does not reach
    // the panel.
    panel->_vorlenData = data;
    panel->_playerData = player;
    panel->_masteryUnlockEvent = &unlockEvent;
    panel->_masteryBgParent = shades;
    panel->_masteryElementParent = rows;
    panel->_scrollArea = scroll;
    // A template is a function that makes a fresh copy under the given column. The callback has
    // run by the time Instantiate returns, so `made` is set when it is handed back.
    panel->_masteryBgTemplate = [](Node& column) {
      Vorlen::Meta::MasteryBgElement* made = nullptr;
      Instantiate(&column, "Bg", [&made](Node& node) { made = MakeBg(node); });
      return made;
    };
    panel->_masteryElementTemplate = [this](Node& column) {
      MasteryElement* made = nullptr;
      Instantiate(&column, "Row", [&](Node& node) { made = MakeRow(node); });
      return made;
    };
  }

  // The shade is a child of the element that holds the layout slot. Hiding it therefore leaves the
  // slot in place, and the shades above do not slide down.
  static Vorlen::Meta::MasteryBgElement* MakeBg(platform::Node& bgNode) {
      using namespace platform;
      Node* node = &bgNode;
      RectTransform::Of(*node).SetSizeDelta({1080, LobbyMasteryPanel::RowHeight});
      node->AddComponent<LayoutElement>().PreferredHeight = LobbyMasteryPanel::RowHeight;
      Node* shade = node->CreateChild("Shade");
      auto& rect = RectTransform::Of(*shade);
      rect.SetAnchors({0, 0}, {1, 1});
      rect.SetSizeDelta({0, 0});
      Fill(*shade, Color{0, 0, 0, 0.45f});
      auto* bg = &node->AddComponent<Vorlen::Meta::MasteryBgElement>();
      bg->_backGround = shade;
      return bg;
  }

  // Built inside an activation batch, as every template is: the components wake once their
  // fields are set.
  MasteryElement* MakeRow(platform::Node& rowNode) {
    using namespace platform;
    Node* node = &rowNode;
    RectTransform::Of(*node).SetSizeDelta({1080, LobbyMasteryPanel::RowHeight});
    node->AddComponent<LayoutElement>().PreferredHeight = LobbyMasteryPanel::RowHeight;
    auto* row = &node->AddComponent<MasteryElement>();
    // Created ahead of the icons and the badge, so the level line runs behind them.
    Node* line = node->CreateChild("LevelLine");
    Place(*line, {0.5f, 0.5f}, {0, 0}, {1000, 10});
    Fill(*line, Color::FromRgba8(250, 200, 60));
    row->_levelLine = line;
    // The three parts of a row do not overlap: the badge covers -495 to -345, this icon -230 to
    // -10 and the special one 150 to 370, so a tap on one centre cannot hit a neighbour.
    row->_normalIcon = MakeIcon(*node, {-120, 0});
    row->_specialIcon = MakeIcon(*node, {260, 0});
    Node* badge = node->CreateChild("LevelBadge");
    Place(*badge, {0.5f, 0.5f}, {-420, 0}, {150, 150});
    Fill(*badge, Color::FromRgba8(90, 80, 140), &Shape("MasteryBadge", SpriteShape::Circle));
    row->_levelObject = badge;
    row->_levelText = &Label(*badge, "Level", {0, 0}, {150, 150}, 64, Color::White());
    return row;
  }

  MasteryIconAgent* MakeIcon(platform::Node& row, platform::Vec2 at) {
    using namespace platform;
    Node* node = row.CreateChild("Icon");
    Place(*node, {0.5f, 0.5f}, at, {220, 220});
    // The line first, so the node's disc is drawn over its foot.
    Node* line = node->CreateChild("Line");
    // Starts with no height and has its pivot at the foot, so a height given to it later extends
    // it upwards from the icon's centre.
    auto& lineRect = Place(*line, {0.5f, 0.5f}, {0, 0}, {18, 0});
    lineRect.SetPivot({0.5f, 0});
    Fill(*line, Color::FromRgba8(80, 76, 96));
    Node* charge = line->CreateChild("Charge");
    auto& chargeRect = RectTransform::Of(*charge);
    // Covers the whole line whatever its length, and scales from the foot, so the charge rises
    // from this icon towards the next.
    chargeRect.SetAnchors({0, 0}, {1, 1});
    chargeRect.SetPivot({0.5f, 0});
    chargeRect.SetSizeDelta({0, 0});
    Fill(*charge, Color::FromRgba8(250, 200, 60));
    charge->SetActive(false);
    auto& chargeTween = charge->AddComponent<TweenAnimation>();
    // Sets the scale back to nothing before the tween starts, so a replay fills the line from
    // empty again. At 0.4 s it is done within 26 frames.
    chargeTween.Create = [](Node& n) {
      n.SetLocalScale({1, 0});
      return DOScale(&n, Vec2{1, 1}, 0.4f);
    };

    auto& disc = Fill(*node, Color::FromRgba8(120, 116, 136), &Shape("MasteryDisc", SpriteShape::Circle));
    Node* iconNode = node->CreateChild("Glyph");
    Place(*iconNode, {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto& icon = Fill(*iconNode, Color::White());
    Node* lockNode = node->CreateChild("LockGlyph");
    Place(*lockNode, {0.5f, 0.5f}, {0, 0}, {150, 150});
    auto& lockIcon = Fill(*lockNode, Color{0.35f, 0.35f, 0.4f, 1});
    Node* dotNode = node->CreateChild("RedDot");
    Place(*dotNode, {0.5f, 0.5f}, {80, 80}, {56, 56});
    // The activator sits on the outer node and switches only this mark. On the mark itself it
    // would be switched off along with it. DotShown relies on the mark being the first child.
    Node* dotMark = dotNode->CreateChild("Dot");
    Place(*dotMark, {0.5f, 0.5f}, {0, 0}, {56, 56});
    Fill(*dotMark, Color::FromRgba8(230, 40, 40), &Shape("MasteryDot", SpriteShape::Circle));
    dotMark->SetActive(false);
    auto& dot = dotNode->AddComponent<Tesk::Engine::Meta::RedDotActivator>();
    dot._enableRedDotEvent = &redDotEvent;
    dot._activateEvent.Bind(dotMark, &Node::SetActive);

    auto& look = node->AddComponent<Tesk::Engine::LevelStateView>();
    // Makes the handler for one state. The glyph and the lock glyph lie on the same spot, so
    // exactly one of them is switched on. The captured reference is to the disc component itself
    // and outlives this function.
    auto show = [&disc, iconNode, lockNode](Color color, bool unlocked) {
      return [&disc, iconNode, lockNode, color, unlocked] {
        disc.SetColor(color);
        iconNode->SetActive(unlocked);
        lockNode->SetActive(!unlocked);
      };
    };
    // State 1 is a node that can be bought, gold; 0 a bought one, green; -1 a locked one, grey
    // with the lock glyph. Each entry has to be added before its handler can be bound to it.
    look._stateEvent.Add(1, {});
    look._stateEvent.At(1).Bind(show(Color::FromRgba8(250, 200, 60), true));
    look._stateEvent.Add(0, {});
    look._stateEvent.At(0).Bind(show(Color::FromRgba8(80, 180, 110), true));
    look._stateEvent.Add(-1, {});
    look._stateEvent.At(-1).Bind(show(Color::FromRgba8(70, 66, 84), false));

    auto* agent = &node->AddComponent<MasteryIconAgent>();
    agent->_playerDataAsset = player;
    agent->_showMasteryTooltipEvent = &tooltipChannel;
    agent->_iconImage = &icon;
    agent->_lockIconImage = &lockIcon;
    agent->_levelStateView = &look;
    agent->_lineTransform = &lineRect;
    agent->_lineChargeAnimation = &chargeTween;
    // Lists the same nine types as the table in Glyph; a new type needs an entry in both places to
    // show its own picture.
    for (MasteryType type : {MasteryType::IncreaseMaxHp, MasteryType::IncreaseDamageRatio, MasteryType::GainShieldAtStart,
                             MasteryType::IncreaseEarnCoin, MasteryType::IncreaseRestoreHpRatio, MasteryType::IncreaseMaxMp,
                             MasteryType::IncreaseCriticalRatio, MasteryType::IncreaseProtectRatio,
                             MasteryType::IncreasePetAbility})
      agent->_masteryIcons.Add(type, &Glyph(type));
    auto& button = node->AddComponent<Button>();
    button.OnClick.AddListener([agent] { agent->ShowMasteryTooltip(); });
    return agent;
  }

  void BuildTooltip(platform::Node& parent) {
    using namespace platform;
    // The tooltip component lives on a node of its own that stays active. The visible panel starts
    // switched off, and a component on it would be asleep when the first press is published. The
    // host has no size and no image, so it takes no taps.
    Node* host = parent.CreateChild("TooltipHost");
    Place(*host, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Node* view = parent.CreateChild("Tooltip");
    auto& viewRect = Place(*view, {0.5f, 0.5f}, {0, 0}, {760, 420});
    Fill(*view, Color::FromRgba8(250, 244, 230), &Shape("MasteryTooltip", SpriteShape::Rounded));
    tooltipView = view;
    tooltip = &host->AddComponent<LobbyMasteryTooltip>();
    nameText = &Label(*view, "Name", {0, 140}, {700, 90}, 56, Color::FromRgba8(40, 36, 52));
    descText = &Label(*view, "Desc", {0, 40}, {700, 90}, 40, Color::FromRgba8(70, 66, 84));
    Node* buy = view->CreateChild("Buy");
    Place(*buy, {0.5f, 0.5f}, {0, -120}, {360, 130});
    buyImage = &Fill(*buy, Color::FromRgba8(80, 180, 110), &Shape("MasteryTooltip", SpriteShape::Rounded));
    buyButton = &buy->AddComponent<Button>();
    // Reads the `tooltip` member at the click, not now.
    buyButton->OnClick.AddListener([this] { tooltip->OnUnlockEvent(); });
    // On the button, so a press on the price is a press on the button.
    costText = &Label(*buy, "Cost", {0, 0}, {340, 110}, 56, Color::FromRgba8(40, 36, 52));
    // Shows whether the price can be paid: green for true, grey for false. Each report is also
    // recorded in order, so a test can check the sequence and not just the last colour.
    auto& splitter = view->AddComponent<Tesk::Tools::BooleanEventSplitter>();
    splitter.OnTrueEventTriggered.Bind([this] {
      affordLooks.push_back(true);
      buyImage->SetColor(platform::Color::FromRgba8(80, 180, 110));
    });
    splitter.OnFalseEventTriggered.Bind([this] {
      affordLooks.push_back(false);
      buyImage->SetColor(platform::Color::FromRgba8(140, 136, 150));
    });
    auto& adjuster = view->AddComponent<Vorlen::UI::UITargetYPositionAdjuster>();
    adjuster._layoutRect = &viewRect;
    adjuster._boundLayoutRect = &RectTransform::Of(parent);
    tooltip->_tooltipView = view;
    tooltip->_masteryUnlockEvent = &unlockEvent;
    tooltip->_playerDataAsset = player;
    tooltip->_positionAdjuster = &adjuster;
    // The channel the icons publish on, which is the only link between a pressed icon and this
    // tooltip.
    tooltip->_masteryTooltipData = &tooltipChannel;
    tooltip->_masteryNameText = nameText;
    tooltip->_masteryDescText = descText;
    tooltip->_masteryCost = costText;
    tooltip->_buyButton = buy;
    tooltip->_buttonSplitter = &splitter;
    // Closed until a press opens it; all references were set while it was still being built.
    view->SetActive(false);
  }

  void BuildButton(platform::Node& parent) {
    using namespace platform;
    Node* button = parent.CreateChild("MasteryButton");
    Place(*button, {0.5f, 0}, {0, 100}, {300, 160});
    Fill(*button, Color::FromRgba8(90, 80, 140), &Shape("MasteryTooltip", SpriteShape::Rounded));
    handler = &button->AddComponent<LobbyMasteryRedDotHandler>();
    handler->_vorlenData = data;
    handler->_playerDataAsset = player;
    // The same event the icons' activators use, so the button and the icons react to one signal.
    handler->_enableRedDotEvent = &redDotEvent;
    Node* dot = button->CreateChild("Dot");
    Place(*dot, {0.5f, 0.5f}, {130, 60}, {56, 56});
    Fill(*dot, Color::FromRgba8(230, 40, 40), &Shape("MasteryDot", SpriteShape::Circle));
    dot->SetActive(false);
    buttonDot = dot;
    // The handler sits on the button and switches only the dot, so it stays awake while the dot is
    // hidden.
    handler->_activateRedDot.Bind(dot, &Node::SetActive);
  }

  // Where a rectangle's centre is on the screen.
  static platform::Vec2 ScreenCenter(const RectTransform& rect) {
    return platform::RectTransformUtility::ScreenBounds(rect).center();
  }
  // A tap as a player makes it: down one frame, up the next.
  void Tap(platform::Vec2 at) {
    // Press and release fall in separate frames, so a tap moves time on by two frames, or 1/32 s,
    // for running scrolls and tweens too.
    platform::InputQueue::PushPointerDown(at);
    runtime.Step();
    platform::InputQueue::PushPointerUp(at);
    runtime.Step();
  }
  // Aims at where the icon is now and does not scroll to it; it has to be in view and not under
  // the open tooltip.
  void TapNode(const MasteryIconAgent& icon) { Tap(ScreenCenter(*icon.LayoutRect())); }
  // Needs an open tooltip, since a button in a hidden view receives no press.
  void TapBuy() { Tap(ScreenCenter(RectTransform::Of(buyButton->GetNode()))); }

  // The index counts from 0 and must be below the panel's RowCount().
  MasteryElement& RowAt(int index) {
    MasteryElement* row = panel->Row(index);
    EXPECT_NE(row, nullptr) << "row " << index;
    return *row;
  }
  // The icon showing `node`, searched over every row.
  MasteryIconAgent* IconOf(const MasteryNode& node) {
    // Compares save keys, not addresses, so a copy of a node finds its icon too. Icons without
    // data are skipped, and the result is null when no row shows the node.
    for (int i = 0; i < panel->RowCount(); ++i)
      for (MasteryIconAgent* icon : {RowAt(i).NormalIcon(), RowAt(i).SpecialIcon()})
        if (icon != nullptr && icon->MasteryData != nullptr && icon->MasteryData->SaveKey() == node.SaveKey()) return icon;
    return nullptr;
  }
  static bool DotShown(const MasteryIconAgent& icon) {
    const auto* activator = icon.GetNode().GetComponentInChildren<Tesk::Engine::Meta::RedDotActivator>();
    // Reads the mark's own switch, so the answer does not depend on whether its parents are
    // visible.
    return activator != nullptr && activator->GetNode().GetChild(0)->ActiveSelf();
  }
  // Gives the state number bound in MakeIcon: 1, 0 or -1.
  static int Look(const MasteryIconAgent& icon) {
    return icon.GetNode().GetComponent<Tesk::Engine::LevelStateView>()->CurrentLevel();
  }

  // Shared assets, before the runtime.
  Tesk::Tools::GameEvent unlockEvent;
  Tesk::Tools::GameEvent redDotEvent;
  Vorlen::Lobby::RuntimeVariableMasteryTooltipData tooltipChannel;
  // The nodes whose tooltips were published, in order of the presses.
  std::vector<const MasteryNode*> pressed;
  // Kept as a member because adding and removing the listener must refer to the same function
  // object.
  std::function<void(const Vorlen::Lobby::MasteryTooltipData&)> onPress = [this](const Vorlen::Lobby::MasteryTooltipData& d) {
    pressed.push_back(d.MasteryData());
  };
  std::vector<bool> affordLooks;

  // Declared after the events and the channel, and so destroyed before them: the components
  // unregister while those still exist.
  platform::Runtime runtime;
  // These pointers are null until Build and own nothing; the nodes belong to the scene.
  platform::Node* root = nullptr;
  platform::ScrollRect* scroll = nullptr;
  LobbyMasteryPanel* panel = nullptr;
  LobbyMasteryTooltip* tooltip = nullptr;
  platform::Node* tooltipView = nullptr;
  platform::Text* nameText = nullptr;
  platform::Text* descText = nullptr;
  platform::Text* costText = nullptr;
  platform::Image* buyImage = nullptr;
  platform::Button* buyButton = nullptr;
  LobbyMasteryRedDotHandler* handler = nullptr;
  platform::Node* buttonDot = nullptr;
};

}  // namespace masterytest
