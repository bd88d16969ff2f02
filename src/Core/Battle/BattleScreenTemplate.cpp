/*
 * Builds the battle screen as a node tree: a field with two mirrored sides of unit slots, a HUD
 * with board, timer and warning frame, and the intro and outro, all handed to one GameBattleAgent.
 * Units are not made here. The factory gets templates, and each one later dresses a root node with
 * a body, bars, floating numbers and a throw pool. The pieces talk through the channels in
 * BattleScreenParts; the intro, for example, sets the flag that monsters read as their battle
 * start. Those channels therefore have to be filled before BuildBattleScreen copies them.
 */
#include "Core/Battle/BattleScreenTemplate.h"

#include <memory>
#include <string>

#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Backpack/BackpackSlotView.h"
#include "Core/Backpack/BattleBackpackAgent.h"
#include "Core/Battle/BattleIntroOutroEvent.h"
#include "Core/Battle/BattleTimer.h"
#include "Core/Battle/Unit/EnemyAgent.h"
#include "Core/Battle/Unit/PetAgent.h"
#include "Core/Battle/Unit/PlayerAgent.h"
#include "Core/Battle/Unit/ThrowingWeaponEvent.h"
#include "Core/Battle/Unit/ThrowingWeaponEventPool.h"
#include "Core/Battle/Unit/UnitAgentFactory.h"
#include "Core/Battle/Unit/UnitEffectView.h"
#include "Core/Battle/Unit/UnitStatusUIView.h"
#include "Core/Battle/Unit/UnitView.h"
#include "Core/UI/FloatingText/FloatingText.h"
#include "Core/UI/FloatingText/FloatingTextPool.h"
#include "Core/UI/FloatingText/FloatingTextTemplate.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/Container/GameBattleUnitAgentContainer.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ItemViewTemplate.h"
#include "Engine/Util/LevelStateView.h"
#include "Engine/Util/ScreenParts.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/Feedbacks.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/EnumNames.h"
#include "platform/scene2d/BoxCollider2D.h"
#include "platform/scene2d/Camera.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/UiTweens.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::AddLabel;
using Tesk::Engine::AddPicture;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;

namespace {

// --- Looks ---------------------------------------------------------------------------------

const Color HpColour = Color::FromRgba8(214, 58, 52);
const Color ManaColour = Color::FromRgba8(64, 126, 232);
const Color GaugeBackColour = Color::FromRgba8(34, 30, 34);
const Color DeadTint = Color::FromRgba8(110, 110, 110, 200);
const Color TimerColour = Color::White();
const Color WarningColour = Color::FromRgba8(230, 40, 40, 150);
const Color CellColour = Color::FromRgba8(120, 96, 70);
const Color ClosedCellColour = Color::FromRgba8(30, 30, 34);
const Color BoardColour = Color::FromRgba8(62, 48, 38, 235);

// The floating numbers: their canvas over the head (world units), canvas units per world unit,
// how far (canvas units) and how long (seconds of game time) a number rises while it fades.
constexpr float FloatingY = 1.7f;
// At 0.01 there are 100 canvas units to a world unit, so the rise of 90 below lifts a number by
// 0.9 world units and the spread of 40 shifts it by 0.4.
constexpr float FloatingCanvasScale = 0.01f;
constexpr float FloatingFontSize = 56;
constexpr float FloatingRise = 90;
constexpr float FloatingSeconds = 0.7f;
constexpr float FloatingSpread = 40;

// World units across a body, and the bars above it.
constexpr float BodySize = 1.6f;
// Body pictures (the player's, the monsters' looks) are drawn at this many pixels across; a
// pet's item picture is smaller, so a pet stands a little smaller.
constexpr float BodyPicturePixels = 160;
// The bars hang on the unit's root and not on its body, so these sizes stay the same for elites
// and bosses, whose scale is put on the body alone.
constexpr float GaugeWidth = 1.5f;
constexpr float GaugeY = 1.15f;
constexpr float HpGaugeHeight = 0.2f;
constexpr float ManaGaugeHeight = 0.12f;
// Measured between the centres of the two bars: the HP bar reaches down to -0.10 and the mana bar
// up to -0.26 + 0.06 = -0.20, which leaves 0.1 world units between them.
constexpr float ManaGaugeGap = 0.26f;
// Thrown pictures are this wide.
constexpr float ThrownSize = 0.7f;
// Item pictures are drawn at this many pixels across.
constexpr float ItemPicturePixels = 128;
// Monster bodies by category: an elite stands a little taller, a boss taller still.
constexpr float EliteScale = 1.15f;
constexpr float BossScale = 1.35f;

// Drawing order within the field.
constexpr int BodyOrder = 10;
// A fill lies exactly on its back, so it needs the higher number to be seen. The badge comes above
// both, and thrown pictures at 30 pass over all of them.
constexpr int GaugeBackOrder = 20;
constexpr int GaugeOrder = 21;
constexpr int BadgeOrder = 22;
constexpr int ThrownOrder = 30;

// The HUD, in canvas units of the 1080 x 1920 reference.
constexpr float CellUnits = 100;
// Taken off the cell's size, not added to the pitch: cells are 92 wide but 100 apart, so the grid
// stays 800 by 600.
constexpr float CellGap = 8;
constexpr Vec2 BoardAnchor{0.5f, 0.225f};
constexpr float BoardMargin = 16;
constexpr Vec2 TimerSize{360, 110};
constexpr float TimerFontSize = 76;
constexpr float WarningEdge = 44;

// Intro and outro timings, seconds of game time.
constexpr float IntroArriveSeconds = 0.8f;
constexpr float IntroFinishSeconds = 1.0f;

platform::Sprite MakeSolid(const char* name) {
  platform::Sprite sprite;
  sprite.Name = name;
  sprite.PixelSize = {100, 100};
  return sprite;
}

// A function-local static is built on first use and lives until the program ends. The renderers
// need that, because they are given only a pointer to the sprite.
const platform::Sprite& SolidSprite() {
  static const platform::Sprite sprite = MakeSolid("BattleSolid");
  return sprite;
}

platform::Sprite MakeEmoji(const char* name, const char* glyph, Color fill) {
  platform::Sprite sprite;
  sprite.Name = name;
  sprite.Kind = platform::SpriteKind::Emoji;
  sprite.Glyph = glyph;
  sprite.Shape = platform::SpriteShape::Circle;
  sprite.Fill = fill;
  sprite.Outline = Color::FromRgba8(0, 0, 0, 85);
  sprite.OutlineWidth = 4;
  sprite.GlyphScale = 0.7f;
  sprite.PixelSize = {160, 160};
  return sprite;
}

const platform::Sprite& PlayerBodySprite() {
  static const platform::Sprite sprite = MakeEmoji("BattlePlayer", "🧝", Color::FromRgba8(70, 120, 200));
  return sprite;
}

const platform::Sprite& ShieldBadgeSprite() {
  static const platform::Sprite sprite = MakeEmoji("BattleShield", "🛡️", Color::FromRgba8(60, 90, 160));
  return sprite;
}

// The unit view's parameters; one idle state, since the bodies are pictures.
std::shared_ptr<platform::RuntimeAnimatorController> UnitController() {
  // Built once and shared by the Animators of all units. The parameter names have to match the
  // keys that AddUnitView gives its wrappers; Run is a bool, the other four are triggers.
  static const std::shared_ptr<platform::AnimatorController> controller = [] {
    auto made = std::make_shared<platform::AnimatorController>("BattleUnit");
    made->AddBool("Run");
    for (const char* trigger : {"Attack", "Critical", "Win", "Dead"}) made->AddTrigger(trigger);
    made->AddState("Idle");
    made->SetDefaultState("Idle");
    return made;
  }();
  return controller;
}

// --- Unit agents -----------------------------------------------------------------------------

platform::SpriteRenderer& AddBody(Node& root, const platform::Sprite* sprite, float scale) {
  Node* body = root.CreateChild("Body");
  body->SetLocalScale({scale, scale});
  auto& renderer = body->AddComponent<platform::SpriteRenderer>();
  renderer.Sprite = sprite;
  // 160 / 1.6 gives 100 pixels per world unit, so a 160-pixel picture is 1.6 units wide at scale 1
  // and 2.16 on a boss at 1.35. A pet's 128-pixel picture at scale 0.85 comes to about 1.09. The
  // pet and monster templates pass a null sprite and give their agent the renderer instead.
  renderer.PixelsPerUnit = BodyPicturePixels / BodySize;
  renderer.SortingOrder = BodyOrder;
  return renderer;
}

// A bar that grows from its left end: the gauge node is what the status view scales.
Node* AddBar(Node& parent, const char* name, Color colour, float y, float height, int order) {
  Node* node = parent.CreateChild(name);
  // The node sits at the bar's left end, x = -0.75, and the fill's pivot makes it start there.
  // Scaling the node's x to 0.5 therefore keeps the left end still and pulls the right end from
  // 0.75 back to 0. The bar's width and height go on the child, which leaves the node's own scale
  // free for the filled share.
  node->SetLocalPosition({-GaugeWidth / 2, y});
  Node* fill = node->CreateChild("Fill");
  fill->SetLocalScale({GaugeWidth, height});
  auto& renderer = fill->AddComponent<platform::SpriteRenderer>();
  renderer.Sprite = &SolidSprite();
  renderer.Color = colour;
  renderer.Pivot = {0, 0.5f};
  renderer.SortingOrder = order;
  return node;
}

// Each gauge is two bars from the same helper, a dark back and a coloured fill. Only the fills are
// given to the status view as gauges, so the backs keep their full width while the fills shrink.
void AddStatusView(Node& root, UnitAgent& agent, const BattleScreenParts& parts) {
  auto& status = root.AddComponent<UnitStatusUIView>();
  Node* gauges = root.CreateChild("Gauges");
  gauges->SetLocalPosition({0, GaugeY});
  AddBar(*gauges, "HpBack", GaugeBackColour, 0, HpGaugeHeight, GaugeBackOrder);
  Node* manaBack = AddBar(*gauges, "ManaBack", GaugeBackColour, -ManaGaugeGap, ManaGaugeHeight, GaugeBackOrder);
  status._gaugeView = gauges;
  status._hpGauge = AddBar(*gauges, "Hp", HpColour, 0, HpGaugeHeight, GaugeOrder);
  Node* mana = AddBar(*gauges, "Mana", ManaColour, -ManaGaugeGap, ManaGaugeHeight, GaugeOrder);
  status._manaGauge = mana;

  // Turns one flag into showing or hiding the mana bar. Back and fill are siblings, so both have
  // to be switched; with only the fill hidden, an empty dark bar would stay.
  auto& manaShown = gauges->AddComponent<Tesk::Tools::BooleanEventSplitter>();
  manaShown.OnTrueEventTriggered.Bind([manaBack, mana] {
    manaBack->SetActive(true);
    mana->SetActive(true);
  });
  manaShown.OnFalseEventTriggered.Bind([manaBack, mana] {
    manaBack->SetActive(false);
    mana->SetActive(false);
  });
  status._manaGaugeActive = &manaShown;

  Node* badge = gauges->CreateChild("Shield");
  badge->SetLocalPosition({-GaugeWidth / 2 - 0.3f, -0.1f});
  badge->SetLocalScale({0.5f, 0.5f});
  auto& badgeLook = badge->AddComponent<platform::SpriteRenderer>();
  badgeLook.Sprite = &ShieldBadgeSprite();
  // Using the picture's own width as pixels per unit makes the badge one unit across, which the
  // node's scale then halves to 0.5.
  badgeLook.PixelsPerUnit = ShieldBadgeSprite().PixelSize.x;
  badgeLook.SortingOrder = BadgeOrder;
  Node* numberNode = badge->CreateChild("Number");
  auto& canvas = numberNode->AddComponent<platform::Canvas>();
  canvas.Mode = platform::RenderMode::WorldSpace;
  // This runs inside a template, so the fallback camera is looked up each time a unit is built,
  // not when the screen is built.
  canvas.SetWorldCamera(parts.WorldCamera != nullptr ? parts.WorldCamera : platform::Camera::Main());
  platform::RectTransform::Of(*numberNode).SetSizeDelta({100, 100});
  numberNode->SetLocalScale({0.01f, 0.01f});
  Node* label = numberNode->CreateChild("Text");
  platform::RectTransform::Of(*label).SetSizeDelta({100, 100});
  auto& text = label->AddComponent<platform::Text>();
  text.FontSize = 56;
  text.Bold = true;
  text.Alignment = platform::TextAnchor::MiddleCenter;
  status._shieldView = badge;
  status._shieldText = &text;
  agent._unitStatusUIView = &status;
}

// The unit's floating numbers (damage, healing, mana, shield): one pool per kind on a world
// canvas over its head, each text rising and fading once.
struct FloatingKind {
  UnitBattleEventType Type;
  const char* Name;
  Color Colour;
  float Size;
};
// Each row becomes one pool in AddFloatingTexts: Type is the key it is stored under, and Name only
// names its node. RestoreHp and PlusHp share a colour but have separate pools. A type without a
// row gets no pool. Critical numbers are drawn at 56 * 1.3 = 72.8.
const FloatingKind FloatingKinds[] = {
    {UnitBattleEventType::Damage, "Damage", Color::White(), FloatingFontSize},
    {UnitBattleEventType::Critical, "Critical", Color::FromRgba8(255, 170, 60), FloatingFontSize * 1.3f},
    {UnitBattleEventType::RestoreHp, "RestoreHp", Color::FromRgba8(110, 226, 120), FloatingFontSize},
    {UnitBattleEventType::PlusHp, "PlusHp", Color::FromRgba8(110, 226, 120), FloatingFontSize},
    {UnitBattleEventType::RestoreMana, "RestoreMana", Color::FromRgba8(120, 176, 255), FloatingFontSize},
    {UnitBattleEventType::PlusMp, "PlusMp", Color::FromRgba8(120, 176, 255), FloatingFontSize},
    {UnitBattleEventType::IncreaseShield, "IncreaseShield", Color::FromRgba8(240, 220, 140), FloatingFontSize},
};

FloatingTextBase* FloatingNumber(Node& parent, Color colour, float size) {
  const FloatingTextNode made = BuildFloatingTextNode(parent, {.Size = {300, 100},
                                                               .FontSize = size,
                                                               .Colour = colour,
                                                               .Rise = FloatingRise,
                                                               .Seconds = FloatingSeconds,
                                                               .RiseEase = platform::Ease::OutQuad});
  auto& floating = made.Node->AddComponent<FloatingText>();
  floating._textLabel = made.Label;
  floating._tweenAnimation = made.Animation;
  return &floating;
}

void AddFloatingTexts(Node& root, UnitEffectView& effects, const BattleScreenParts& parts) {
  Node* texts = root.CreateChild("FloatingTexts");
  texts->SetLocalPosition({0, FloatingY});
  auto& canvas = texts->AddComponent<platform::Canvas>();
  canvas.Mode = platform::RenderMode::WorldSpace;
  canvas.SetWorldCamera(parts.WorldCamera != nullptr ? parts.WorldCamera : platform::Camera::Main());
  platform::RectTransform::Of(*texts).SetSizeDelta({200, 200});
  texts->SetLocalScale({FloatingCanvasScale, FloatingCanvasScale});
  for (const FloatingKind& kind : FloatingKinds) {
    Node* poolNode = texts->CreateChild(kind.Name);
    platform::RectTransform::Of(*poolNode).SetSizeDelta({200, 200});
    auto& pool = poolNode->AddComponent<FloatingTextPool>();
    // The two corners span 80 by about 27 canvas units, or 0.8 by 0.27 world units, so numbers
    // that appear close together need not cover each other.
    pool._startRandomPosition = {-FloatingSpread, -FloatingSpread / 3};
    pool._endRandomPosition = {FloatingSpread, FloatingSpread / 3};
    const Color colour = kind.Colour;
    const float size = kind.Size;
    // The creator runs later, when the pool asks for a text, so it keeps its own copies of colour
    // and size. It is the pool's only entry, so all texts of a kind look alike.
    pool._createObject.push_back([colour, size](Node& parent) { return FloatingNumber(parent, colour, size); });
    effects._floatingTextPools.Add(kind.Type, &pool);
  }
}

void AddUnitView(Node& root, UnitAgent& agent, platform::SpriteRenderer& body, const BattleScreenParts& parts) {
  auto& animator = root.AddComponent<platform::Animator>();
  animator.SetController(UnitController());
  auto& view = root.AddComponent<UnitView>();
  // The two arrays are paired by position and the loop's count of 5 is written out. A further
  // animation needs an entry in both, a higher count and a parameter of the same name in
  // UnitController.
  Corvane::Core::AnimatorProperty* wrappers[] = {&view._attack, &view._criticalAttack, &view._win, &view._dead, &view._run};
  const char* keys[] = {"Attack", "Critical", "Win", "Dead", "Run"};
  for (int i = 0; i < 5; ++i) {
    wrappers[i]->animator = &animator;
    wrappers[i]->key = keys[i];
    wrappers[i]->OnValidate();
  }
  platform::Handle<platform::SpriteRenderer> look(&body);
  // The controller has no state but Idle, so the tint is what shows a death on the body. The
  // handle makes a change that arrives after the renderer is gone do nothing.
  view._dead.onValueChanged.Bind([look] {
    if (platform::SpriteRenderer* renderer = look.Get()) renderer->Color = DeadTint;
  });
  agent._unitView = &view;
  auto& effects = root.AddComponent<UnitEffectView>();
  AddFloatingTexts(root, effects, parts);
  agent._unitEffectView = &effects;
}

void AddThrows(Node& root, UnitAgent& agent) {
  auto& pool = root.CreateChild("Throws")->AddComponent<ThrowingWeaponEventPool>();
  pool._createObject.push_back([](Node& parent) {
    Node* node = Node::Create("Thrown", &parent);
    auto& image = node->AddComponent<platform::SpriteRenderer>();
    image.SortingOrder = ThrownOrder;
    // 128 / 0.7 is about 183 pixels per world unit, so a 128-pixel item picture flies 0.7 units
    // wide. A picture with more pixels would come out larger.
    image.PixelsPerUnit = ItemPicturePixels / ThrownSize;
    auto& weapon = node->AddComponent<ThrowingWeaponEvent>();
    weapon._weaponImage = &image;
    return &weapon;
  });
  agent._throwingWeaponEventPool = &pool;
}

// The parts every agent kind shares, on the root the factory made.
void BuildUnitParts(Node& root, UnitAgent& agent, platform::SpriteRenderer& body, const BattleScreenParts& parts) {
  // The templates add their agent before calling this, because each step below writes the part it
  // makes into that agent. AddUnitView also puts the Animator on the root, so a template that
  // wants it has to fetch it after this call.
  agent._isBattleEnd = parts.IsBattleEnd;
  AddUnitView(root, agent, body, parts);
  AddStatusView(root, agent, parts);
  AddThrows(root, agent);
}

// The returned function holds its own copy of `parts`, so the caller's struct may go away and
// later changes to it are not seen. The assets and channels its pointers name must still live
// whenever the factory runs the template.
UnitAgentFactory::AgentTemplate PlayerTemplate(const BattleScreenParts& parts) {
  return [parts](Node& root) {
    root.SetName("Player");
    platform::SpriteRenderer& body = AddBody(root, &PlayerBodySprite(), 1);
    auto& agent = root.AddComponent<PlayerAgent>();
    agent._dataAsset = parts.GameData;
    BuildUnitParts(root, agent, body, parts);
  };
}

UnitAgentFactory::AgentTemplate PetTemplate(const BattleScreenParts& parts) {
  return [parts](Node& root) {
    root.SetName("Pet");
    platform::SpriteRenderer& body = AddBody(root, nullptr, 0.85f);
    auto& agent = root.AddComponent<PetAgent>();
    agent._vorlenDataAsset = parts.GameData;
    agent._petTableAsset = parts.PetTable;
    agent._bodyImage = &body;
    BuildUnitParts(root, agent, body, parts);
    // Fetched only now because BuildUnitParts is what adds the Animator to the root.
    agent._animator = root.GetComponent<platform::Animator>();
  };
}

UnitAgentFactory::AgentTemplate MonsterTemplate(const BattleScreenParts& parts, float scale) {
  return [parts, scale](Node& root) {
    root.SetName("Monster");
    platform::SpriteRenderer& body = AddBody(root, nullptr, scale);
    // Monsters face the player.
    body.FlipX = true;
    // Placed on the body node, not the root, so that it takes the body's scale: 1.6 units square
    // for a normal monster, 1.84 for an elite and 2.16 for a boss.
    auto& collider = body.GetNode().AddComponent<platform::BoxCollider2D>();
    collider.Size = {BodySize, BodySize};
    auto& agent = root.AddComponent<EnemyAgent>();
    agent._collider = &collider;
    agent._isInteractable = parts.IsInteractableItem;
    agent._monsterVisualAsset = parts.MonsterVisuals;
    // The battle has started for the monsters once the intro has finished.
    agent._isBattleStart = parts.IsIntroFinished;
    agent._isBattleEmergency = parts.IsEmergencyTime;
    agent._enemyBackpackVariable = parts.EnemyBackpackView;
    agent._bodyImage = &body;
    BuildUnitParts(root, agent, body, parts);
    agent._animator = root.GetComponent<platform::Animator>();
  };
}

// --- Field -----------------------------------------------------------------------------------

GameBattleUnitAgentContainer& BuildSide(Node& field, const char* name, bool enemySide, UnitAgentFactory& factory) {
  Node* sideNode = field.CreateChild(name);
  auto& side = sideNode->AddComponent<GameBattleUnitAgentContainer>();
  side._unitAgentFactory = &factory;
  // The role order: targets are looked for in front first.
  for (UnitRole role : {UnitRole::Defence, UnitRole::Attack, UnitRole::Support}) {
    UnitAgentElements elements;
    for (int i = 0; i < BattleFieldLayout::SlotsPerRole; ++i) {
      // The name is the role's name and the slot's number; a role missing from the name table
      // falls back to "Slot", giving Slot0.
      const std::string slotName = std::string(platform::EnumName(role).value_or("Slot")) + std::to_string(i);
      Node* slot = sideNode->CreateChild(slotName);
      slot->SetLocalPosition(BattleFieldLayout::SlotPosition(role, i, enemySide));
      elements.Elements.emplace_back(slot);
    }
    side._unitAgentElements.Add(role, std::move(elements));
  }
  return side;
}

// --- HUD -------------------------------------------------------------------------------------

BattleTimer& BuildTimer(Node& hud, Vec2 anchor) {
  Node& node = PinnedElement(hud, "Timer", anchor, TimerSize);
  platform::Text& text = AddLabel(node, "00:30", TimerFontSize, TimerColour, true);
  auto& timer = node.AddComponent<BattleTimer>();
  timer._timerText = &text;
  timer._defaultTextColor = TimerColour;
  return timer;
}

// A red frame around the screen.
Node& BuildWarning(Node& hud) {
  Node& warning = StretchedElement(hud, "Warning");
  struct Edge {
    const char* Name;
    Vec2 AnchorMin, AnchorMax, Size;
  };
  // A strip is stretched between its anchors along the axis where its size is 0, and is 44 units
  // thick along the other. Top, for example, runs from {0, 1} to {1, 1} and so follows the width
  // of the screen.
  const Edge edges[] = {{"Top", {0, 1}, {1, 1}, {0, WarningEdge}},
                        {"Bottom", {0, 0}, {1, 0}, {0, WarningEdge}},
                        {"Left", {0, 0}, {0, 1}, {WarningEdge, 0}},
                        {"Right", {1, 0}, {1, 1}, {WarningEdge, 0}}};
  for (const Edge& edge : edges) {
    Node* strip = warning.CreateChild(edge.Name);
    platform::RectTransform& rect = platform::RectTransform::Of(*strip);
    rect.SetAnchors(edge.AnchorMin, edge.AnchorMax);
    rect.SetSizeDelta(edge.Size);
    rect.SetAnchoredPosition({0, 0});
    AddPicture(*strip, &SolidSprite(), WarningColour);
  }
  warning.SetActive(false);
  return warning;
}

BackpackSlotAgent& BuildCell(Node& board, int index) {
  Node* node = board.CreateChild("Slot" + std::to_string(index));
  platform::RectTransform& rect = platform::RectTransform::Of(*node);
  rect.SetAnchors({0, 1}, {0, 1});
  // A little smaller than its pitch: the board shows between the cells as grid lines.
  rect.SetSizeDelta({CellUnits - CellGap, CellUnits - CellGap});
  // The anchor is the board's top-left corner and the position is the cell's centre, so y gets
  // more negative further down. Index 13 is column 13 % 8 = 5 and row 13 / 8 = 1, which gives x =
  // 50 + 500 = 550 and y = -50 - 100 = -150.
  rect.SetAnchoredPosition({CellUnits / 2 + CellUnits * static_cast<float>(index % 8),
                            -CellUnits / 2 - CellUnits * static_cast<float>(index / 8)});
  auto& image = node->AddComponent<platform::Image>();
  image.SetSprite(&SolidSprite());
  // Has to be set before the view starts, because BackpackSlotView keeps the image's colour of
  // that moment as its OriginColor.
  image.SetColor(CellColour);
  image.RaycastTarget = false;
  // Level 0 is an open cell; -1 (and the expansion look, unused in battle) a closed one, drawn
  // darker. The colour is the cell's only look, so a cell costs no further nodes.
  auto& levels = node->AddComponent<Tesk::Engine::LevelStateView>();
  platform::Handle<platform::Image> look(&image);
  for (int level : {0, -1, 1}) {
    levels._stateEvent.Add(level, {});
    levels._stateEvent.At(level).Bind([look, colour = level == 0 ? CellColour : ClosedCellColour] {
      if (platform::Image* cell = look.Get()) cell->SetColor(colour);
    });
  }
  auto& view = node->AddComponent<BackpackSlotView>();
  view._slotImage = &image;
  view._levelStateView = &levels;
  auto& cell = node->AddComponent<BackpackSlotAgent>();
  cell._slotView = &view;
  cell.LayoutRect = &rect;
  return cell;
}

BattleBackpackAgent& BuildBoard(Node& hud, const BattleScreenParts& parts) {
  // Eight columns and six rows of 100 units, with a margin of 16 on both sides, make a frame of
  // 832 by 632. The board inside is exactly 800 by 600, the area that BuildCell's positions count
  // on.
  Node& frame = PinnedElement(hud, "Backpack", BoardAnchor, {8 * CellUnits + 2 * BoardMargin, 6 * CellUnits + 2 * BoardMargin});
  AddPicture(frame, &SolidSprite(), BoardColour);
  Node& boardNode = PinnedElement(frame, "Board", {0.5f, 0.5f}, {8 * CellUnits, 6 * CellUnits});
  auto& board = boardNode.AddComponent<BattleBackpackAgent>();
  // Pushed in index order, so entry i of the list is the cell in column i % 8 and row i / 8.
  for (int i = 0; i < 48; ++i) board._backpackSlotAgents.push_back(&BuildCell(boardNode, i));
  Node& items = StretchedElement(boardNode, "Items");
  board._itemParent = &items;

  ItemViewLook look;
  look.CellSize = CellUnits;
  look.GameData = parts.GameData;
  GameAssets::CollectionVorlenGameItemAgent* views = parts.PlayerBattleItemViews;
  // The board calls this after BuildBoard has returned, so the look and the collection pointer are
  // captured by value. The collection itself must outlive the board's use of the template.
  board.gameItemAgentTemplate = [look, views](Node& parent) -> VorlenGameItemAgent* {
    auto& view = BuildItemView<BattleGameItemAgent>(parent, look);
    view.collectionVorlenGameItemAgent = views;
    return &view;
  };
  return board;
}

// --- Presentation ----------------------------------------------------------------------------

platform::FeedbackPlayer& BuildIntro(Node& battlePhase, BattleIntroOutroEvent& player, BattleIntroOutroEvent& enemy,
                                     Tesk::Tools::RuntimeVariableBool* introFinished) {
  auto& intro = battlePhase.CreateChild("Intro")->AddComponent<platform::FeedbackPlayer>();
  // The callbacks run after this function has returned, so they hold handles and test them first:
  // a side that is gone is skipped while the other still moves.
  platform::Handle<BattleIntroOutroEvent> playerSide(&player), enemySide(&enemy);
  auto& run = intro.Add<platform::CallbackFeedback>();
  run.Label = "StartIntro";
  run.Action = [playerSide, enemySide] {
    if (playerSide) playerSide->StartIntro();
    if (enemySide) enemySide->StartIntro();
  };
  auto& arrive = intro.Add<platform::CallbackFeedback>();
  arrive.Label = "ArriveIntro";
  arrive.Delay = IntroArriveSeconds;
  arrive.Action = [playerSide, enemySide] {
    if (playerSide) playerSide->ArriveIntro();
    if (enemySide) enemySide->ArriveIntro();
  };
  auto& finish = intro.Add<platform::CallbackFeedback>();
  finish.Label = "IntroFinished";
  finish.Delay = IntroFinishSeconds;
  // Monsters read this flag as their battle start, and the battle agent is given it too. The step
  // sets it to true and never clears it; without a flag the sequence still plays but signals
  // nobody.
  finish.Action = [introFinished] {
    if (introFinished != nullptr) introFinished->SetValue(true);
  };
  return intro;
}

// A single step without a delay sends both sides running. Unlike the intro, it raises no signal at
// its end.
platform::FeedbackPlayer& BuildOutro(Node& battlePhase, BattleIntroOutroEvent& player, BattleIntroOutroEvent& enemy) {
  auto& outro = battlePhase.CreateChild("Outro")->AddComponent<platform::FeedbackPlayer>();
  platform::Handle<BattleIntroOutroEvent> playerSide(&player), enemySide(&enemy);
  auto& leave = outro.Add<platform::CallbackFeedback>();
  leave.Label = "StartOutro";
  leave.Action = [playerSide, enemySide] {
    if (playerSide) playerSide->StartOutro();
    if (enemySide) enemySide->StartOutro();
  };
  return outro;
}

}  // namespace

// The constants describe the enemy side, and the player's side mirrors x. In the middle role slot
// 0 stands on RowY and slot 1 a full SlotGapY below it. In the other roles slot 0 is half a gap
// above RowY and slot 1 half a gap below. A role other than Defence or Attack stands at BackX. The
// index is not checked; higher ones simply continue downwards.
Vec2 BattleFieldLayout::SlotPosition(UnitRole role, int index, bool enemySide) {
  const float x = role == UnitRole::Defence ? FrontX : role == UnitRole::Attack ? MiddleX : BackX;
  // The front and back roles stand above and below the middle row; the middle role's first
  // slot (the player's) stands on it, between them.
  const float first = role == UnitRole::Attack ? RowY : RowY + SlotGapY / 2;
  const float y = first - SlotGapY * static_cast<float>(index);
  return {enemySide ? x : -x, y};
}

// Fills the channel fields only. The data assets, the world camera, the timer's anchor and
// InteractableItemAgent stay as the caller set them. A call after BuildBattleScreen would come too
// late, since the pointers have been copied by then.
void LoadBattleScreenChannels(platform::AssetDatabase& db, BattleScreenParts& parts) {
  parts.IsBattleEnd = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsBattleEnd");
  parts.IsEmergencyTime = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsEmergencyTime");
  parts.IsIntroFinished = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsIntroFinished");
  parts.IsInteractableItem = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsInteractableItem");
  parts.BattleLoseRequest = db.Load<Tesk::Tools::GameEvent>("Channels/BattleLoseRequest");
  parts.BattleOutro = db.Load<Tesk::Tools::GameEvent>("Channels/BattleOutro");
  parts.AnalyticsBattleTry = db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleTry");
  parts.PopupState = db.Load<Tesk::Engine::Meta::GameEventPopupState>("Channels/PopupState");
  parts.ShowItemTooltip = db.Load<GameEventVorlenItemAgent>("Channels/ShowItemTooltip");
  parts.EnemyBackpackView = db.Load<Tesk::Tools::RuntimeVariableComponent>("Channels/EnemyBackpackView");
  parts.PlayerBattleItemViews = db.Load<GameAssets::CollectionVorlenGameItemAgent>("Channels/PlayerBattleItemViews");
  parts.EnemyBattleItemViews = db.Load<GameAssets::CollectionVorlenGameItemAgent>("Channels/EnemyBattleItemViews");
  parts.ChangeMusicPitch = db.Load<Tesk::Tools::GameEventFloat>("Channels/ChangeMusicPitch");
}

BattleScreen BuildBattleScreen(Node& battlePhase, const BattleScreenParts& parts) {
  // Built switched off, so that nothing starts before it is wired.
  const bool wasActive = battlePhase.ActiveSelf();
  battlePhase.SetActive(false);

  BattleScreen screen;
  screen.Field = battlePhase.CreateChild("Field");
  auto& factory = screen.Field->AddComponent<UnitAgentFactory>();
  factory._playerUnitAgentTemplate = PlayerTemplate(parts);
  factory._petUnitAgentTemplate = PetTemplate(parts);
  factory._monsterUnitAgentTemplate = MonsterTemplate(parts, 1);
  factory._monsterEliteUnitAgentTemplate = MonsterTemplate(parts, EliteScale);
  factory._monsterBossUnitAgentTemplate = MonsterTemplate(parts, BossScale);
  screen.Factory = &factory;
  screen.PlayerSide = &BuildSide(*screen.Field, "PlayerSide", false, factory);
  screen.EnemySide = &BuildSide(*screen.Field, "EnemySide", true, factory);
  screen.PlayerIntroOutro = &screen.PlayerSide->GetNode().AddComponent<BattleIntroOutroEvent>();
  screen.PlayerIntroOutro->_unitContainer = screen.PlayerSide;
  screen.EnemyIntroOutro = &screen.EnemySide->GetNode().AddComponent<BattleIntroOutroEvent>();
  screen.EnemyIntroOutro->_unitContainer = screen.EnemySide;

  screen.Hud = battlePhase.CreateChild("Hud");
  // Called for its effect alone: it gives the node a rectangle before the canvas is added.
  platform::RectTransform::Of(*screen.Hud);
  screen.Hud->AddComponent<platform::Canvas>();
  screen.Hud->AddComponent<platform::CanvasScaler>();
  // Creation order is the order of the HUD's children; the warning frame comes last so that it
  // lies over the board and the timer.
  screen.Board = &BuildBoard(*screen.Hud, parts);
  screen.Timer = &BuildTimer(*screen.Hud, parts.TimerAnchor);
  screen.Warning = &BuildWarning(*screen.Hud);

  // Added once all the parts it points at exist. It sits on `battlePhase` itself, so it is
  // switched on and off with the phase.
  auto& agent = battlePhase.AddComponent<GameBattleAgent>();
  agent._battleIntro = &BuildIntro(battlePhase, *screen.PlayerIntroOutro, *screen.EnemyIntroOutro, parts.IsIntroFinished);
  agent._battleOutro = &BuildOutro(battlePhase, *screen.PlayerIntroOutro, *screen.EnemyIntroOutro);
  agent._openPopup = parts.PopupState;
  agent._battleOutroEvent = parts.BattleOutro;
  agent._battleLoseEvent = parts.BattleLoseRequest;
  agent._finishIntroEvent = parts.IsIntroFinished;
  agent._isBattleEnd = parts.IsBattleEnd;
  agent._isEmergencyTime = parts.IsEmergencyTime;
  agent._showStatusViewEvent = parts.ShowItemTooltip;
  agent._enemyBackbackView = parts.EnemyBackpackView;
  agent._analyticsBattleTryEvent = parts.AnalyticsBattleTry;
  agent.playerGameItemAgents = parts.PlayerBattleItemViews;
  agent.enemyGameItemAgents = parts.EnemyBattleItemViews;
  agent._battleBackpackAgent = screen.Board;
  agent._playerAgentContainer = screen.PlayerSide;
  agent._enemyAgentContainer = screen.EnemySide;
  agent._petTableAsset = parts.PetTable;
  agent._battleTimer = screen.Timer;
  agent._warningEffect = screen.Warning;
  agent._interactableItemAgent = parts.InteractableItemAgent;
  agent._changeMusicPitchEvent = parts.ChangeMusicPitch;
  screen.Agent = &agent;

  // On a node that was active, the parts wake here with all their wiring done. A node that came in
  // switched off stays off, and its parts wait until the caller activates it.
  battlePhase.SetActive(wasActive);
  return screen;
}

}  // namespace Vorlen::Core
