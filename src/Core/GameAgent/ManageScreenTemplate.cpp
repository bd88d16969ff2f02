/*
 * Builds the manage phase's screen as a node tree and wires its components to the shared channels.
 * LoadManageScreenChannels fetches the channels; BuildManageScreen then makes the root's
 * components, the board, storage, bottom bar, coin layer and tooltip in turn, later parts taking
 * pointers to earlier ones. The board and the manage agent share one maker of item views. An
 * activation batch keeps the components from waking until the wiring is done, and the order of
 * siblings decides what is drawn in front. BuildTouchBlocker stands apart from the screen and
 * makes a cover that an event switches.
 */
#include "Core/GameAgent/ManageScreenTemplate.h"

#include "Core/Backpack/BackpackBoardTemplate.h"
#include "Core/Backpack/BackpackExpandTemplate.h"
#include "Core/Item/ItemTooltipTemplate.h"
#include "Engine/Meta/Collect/CollectItem.h"
#include "Engine/Meta/Collect/CollectItemPool.h"
#include "Engine/Util/LevelStateView.h"
#include "Engine/Util/ScreenParts.h"
#include "Localization/VrLocalizationCanvas.h"
#include "StateChannels/GameEventListener.h"
#include "StateChannels/TypedGameEventListeners.h"
#include "platform/anim/UIParticleEmitter.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

using platform::Color;
using platform::Node;
using platform::Vec2;
using Tesk::Engine::AddLabel;
using Tesk::Engine::StretchedElement;

namespace {

// Where the parts stand, in canvas units from the screen's centre (the reference screen is
// 1080 x 1920): the board in the upper middle, storage under it, the bar at the bottom edge.
constexpr Vec2 BoardCentre{0, 250};
// With a width of 300 the count reaches from x 180 to 480, which is 60 units short of the
// reference screen's right edge at 540.
constexpr Vec2 CoinCountCentre{330, 660};
constexpr Vec2 CoinCountSize{300, 80};
// Storage covers y -685 to -145. The bar below covers -960 to -720, ending exactly at the bottom
// edge of a 1920 unit screen, so 35 units stay free between the two.
constexpr Vec2 StorageCentre{0, -415};
constexpr Vec2 StorageSize{1000, 540};
constexpr Vec2 BarCentre{0, -840};
constexpr Vec2 BarSize{1080, 240};
// Two zones of 500 at x -270 and 270 cover -520 to -20 and 20 to 520. That leaves 40 units between
// them and 20 at each side of the bar; a wider zone needs a larger offset too.
constexpr Vec2 ZoneSize{500, 200};
constexpr float ZoneOffsetX = 270;
constexpr Vec2 CompleteSize{480, 150};
// The entry coins burst from the middle of the board.
constexpr Vec2 CoinPivotCentre = BoardCentre;
constexpr Vec2 CoinSize{72, 72};
// A flight: coins spread out for a moment, then fly to the count; all land well inside the
// manage sequence's wait before the shop opens.
constexpr float CoinEmitSeconds = 0.6f;
constexpr float CoinSpreadSeconds = 0.2f;
constexpr float CoinSpreadSpeed = 700;
constexpr float CoinFlightSeconds = 0.5f;

const Color StorageColour{0.16f, 0.15f, 0.13f, 0.85f};
const Color SellIdle = Color::FromRgba8(120, 60, 52);
const Color SellReady = Color::FromRgba8(214, 84, 64);
const Color TurnIdle = Color::FromRgba8(52, 78, 120);
const Color TurnReady = Color::FromRgba8(72, 132, 220);
const Color LabelColour = Color::FromRgba8(240, 240, 236);
const Color CoinColour = Color::FromRgba8(250, 214, 90);
const Color CoinFill = Color::FromRgba8(217, 165, 33);

// The sprite is a function-local static: it is built on the first call and keeps its address until
// the program ends, which the images need because they are given a pointer to it.
const platform::Sprite& PanelSprite() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "ManagePanel";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {96, 96};
    s.CornerRadius = 28;
    // The border of 32 is wider than the corner radius of 28, so the rounded corners lie wholly in
    // the slices that do not stretch. Of the 96 pixels, 96 - 32 - 32 = 32 in the middle stretch
    // with the panel.
    s.BorderLeft = s.BorderBottom = s.BorderRight = s.BorderTop = 32;
    return s;
  }();
  return sprite;
}

// Static for the same reason as the panel sprite: each pooled emitter points at this one object.
const platform::Sprite& CoinSprite() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "ManageCoin";
    s.Kind = platform::SpriteKind::Emoji;
    s.Shape = platform::SpriteShape::Circle;
    s.PixelSize = {96, 96};
    s.Fill = CoinFill;
    s.Glyph = "\xF0\x9F\xAA\x99";  // coin
    s.GlyphScale = 0.7f;
    return s;
  }();
  return sprite;
}

// A child pinned by its centre at `centre` canvas units from its parent's centre.
Node& Placed(Node& parent, const char* name, Vec2 centre, Vec2 size) {
  Node& node = Tesk::Engine::PinnedElement(parent, name, {0.5f, 0.5f}, size);
  platform::RectTransform::Of(node).SetAnchoredPosition(centre);
  return node;
}

platform::Image& Panel(Node& node, Color colour) {
  auto& image = node.AddComponent<platform::Image>();
  image.SetSprite(&PanelSprite());
  image.Type = platform::ImageType::Sliced;
  image.SetColor(colour);
  // The panel is only a backdrop, so it must not catch touches meant for what lies behind or on
  // it.
  image.RaycastTarget = false;
  return image;
}

// The zone's panel turns from its idle colour to its ready colour at level 1.
Tesk::Engine::LevelStateView& ZoneLevels(Node& zone, platform::Image& panel, Color idle, Color ready) {
  // Each level's entry is added first and then bound. The handlers hold the panel by reference, so
  // the panel has to live as long as the zone; both callers pass an image that sits on the zone's
  // own node.
  auto& levels = zone.AddComponent<Tesk::Engine::LevelStateView>();
  levels._stateEvent.Add(0, {});
  levels._stateEvent.At(0).Bind([&panel, idle] { panel.SetColor(idle); });
  levels._stateEvent.Add(1, {});
  levels._stateEvent.At(1).Bind([&panel, ready] { panel.SetColor(ready); });
  return levels;
}

Localization::VrLocalizationCanvas& ZoneLabel(Node& zone, const char* key, const ManageScreenParts& parts) {
  // The key doubles as the label's first text, so it is what the label holds until the binder puts
  // a translation in its place.
  auto& label = AddLabel(StretchedElement(zone, "Label"), key, 50, LabelColour, true);
  auto& binder = label.GetNode().AddComponent<Localization::VrLocalizationCanvas>();
  binder._textLabel = &label;
  binder._localizationTable = parts.Texts;
  binder._onLanguageChangedEvent = parts.Channels.OnLanguageChanged;
  binder._localizationKey = key;
  return binder;
}

// Runs `response` on every raise of `event` while the node is active.
void OnEvent(Node& node, Tesk::Tools::GameEventBase<>* event, std::function<void()> response) {
  auto& listener = node.AddComponent<Tesk::Tools::GameEventListener>();
  listener.Event = event;
  // The listener keeps the response beyond this call. Whatever a caller captures by reference must
  // therefore be a node or component of the screen, not a local of the building function.
  listener.Response.Bind(std::move(response));
}

// Lays three full-size layers over the bar: the normal controls, the expansion's complete button
// and the drop zones. Listeners on the bar switch between them, and the parts made here are
// written into `screen` for BuildManageScreen to use afterwards.
void BuildBottomBar(Node& root, ManageScreen& screen, const ManageScreenParts& parts) {
  const ManageScreenChannels& c = parts.Channels;
  Node& bar = Placed(root, "BottomBar", BarCentre, BarSize);
  screen.DefaultContents = &StretchedElement(bar, "DefaultContents");

  // While the expansion waits for its cells the complete button stands in for the normal
  // controls; the flag is read again each time the screen comes back.
  Node& expand = StretchedElement(bar, "ExpandContents");
  Node& completeArea = Placed(expand, "Complete", {0, 0}, CompleteSize);
  screen.CompleteButton = &BuildAddBagSlotCompleteButton(completeArea, {.ExpandSlotCount = c.ExpandSlotCount,
                                                                        .ApplyExpandSlot = c.ApplyExpandSlot,
                                                                        .DefaultButtonContents = c.DefaultButtonContents,
                                                                        .EnableCompleteButton = c.EnableCompleteButton});
  // The button's text is optional here; without one no localization binder is made and the button
  // still works as built.
  if (platform::Text* label = screen.CompleteButton->_text.Get()) {
    auto& binder = label->GetNode().AddComponent<Localization::VrLocalizationCanvas>();
    binder._textLabel = label;
    binder._localizationTable = parts.Texts;
    binder._onLanguageChangedEvent = c.OnLanguageChanged;
    binder._localizationKey = "Manage_ExpandComplete";
  }
  // Hidden until the expansion flag's listener below switches it on.
  expand.SetActive(false);
  screen.ExpandContents = &expand;

  // The zones stay active while hidden, so a drop raised as they hide still finds them.
  Node& zones = StretchedElement(bar, "DropZones");
  auto& group = zones.AddComponent<platform::CanvasGroup>();
  // Alpha 0 hides the zones without deactivating them. It also serves as the record that no item
  // is being dragged, which the expansion listener reads below.
  group.Alpha = 0;
  // Nothing in this function turns this back on, so the zones let touches through even while they
  // are shown.
  group.BlocksRaycasts = false;
  screen.DropZones = &zones;
  // The handlers take a copy of this pointer instead of `screen`, which refers to a local of
  // BuildManageScreen and is gone by the time an event is raised.
  Node* normal = screen.DefaultContents;
  Tesk::Tools::RuntimeVariableBool* expandMode = c.IsExpandMode;
  // Without an expansion flag the screen counts as not expanding, so the normal controls come back
  // after every drag.
  auto expanding = [expandMode] { return expandMode != nullptr && expandMode->Value(); };
  // The listener sits on the bar and not on the contents it hides: it hears events only while its
  // node is active, so on DefaultContents it would go deaf with the first drag.
  OnEvent(bar, c.DragButtonContents, [&group, normal] {
    group.Alpha = 1;
    normal->SetActive(false);
  });
  OnEvent(bar, c.DefaultButtonContents, [&group, normal, expanding] {
    group.Alpha = 0;
    // A drag can end while the expansion still waits for cells. The normal controls then stay
    // hidden, as the complete button holds their place.
    normal->SetActive(!expanding());
  });
  auto& expandListener = bar.AddComponent<Tesk::Tools::GameEventListenerBool>();
  expandListener.Event = c.IsExpandMode;
  // Both conditions must allow the normal controls. If the flag turns false during a drag, Alpha
  // is 1 and they stay hidden; the end of the drag then sets Alpha to 0 and shows them. Comparing
  // with exactly 0 works because the handlers here assign only 0 and 1.
  expandListener.Response.Bind([&group, normal, &expand](bool isExpanding) {
    expand.SetActive(isExpanding);
    normal->SetActive(!isExpanding && group.Alpha == 0);
  });

  Node& sell = Placed(zones, "Sell", {-ZoneOffsetX, 0}, ZoneSize);
  auto& sellPanel = Panel(sell, SellIdle);
  auto& sellZone = sell.AddComponent<SellContainerAgent>();
  sellZone._layoutRect = &platform::RectTransform::Of(sell);
  sellZone._addCoinEvent = c.AddCoin;
  sellZone._isSellAble = c.IsSellAble;
  // The same idle colour goes to the panel and to level 0, so the zone looks alike before its
  // first level change and after it falls back.
  sellZone._levelStateView = &ZoneLevels(sell, sellPanel, SellIdle, SellReady);
  sellZone._sellText = &ZoneLabel(sell, "Manage_Sell", parts);
  auto& sellSound = sell.AddComponent<AudioController>();
  sellSound._audioTableAsset = parts.Sounds;
  sellSound._audioType = AudioController::AudioType::SfxUI;
  sellSound._selectedAudioClip = "sell";
  sellZone._sfxSell = &sellSound;
  screen.SellZone = &sellZone;

  Node& turn = Placed(zones, "Rotate", {ZoneOffsetX, 0}, ZoneSize);
  auto& turnPanel = Panel(turn, TurnIdle);
  auto& turnZone = turn.AddComponent<ItemRotationContainerAgent>();
  turnZone._layoutRect = &platform::RectTransform::Of(turn);
  turnZone._levelStateView = &ZoneLevels(turn, turnPanel, TurnIdle, TurnReady);
  // The returned binder is not needed here: it is a component of the label's node and lives on
  // with it, whereas the sell zone keeps a pointer to its own.
  ZoneLabel(turn, "Manage_Rotate", parts);
  screen.RotationZone = &turnZone;
}

// The coins' layer: every collect request flies a pooled flight of coins to the count, each
// landing coin paying its share of the shown count.
Tesk::Engine::CollectBehaviour& BuildCoinFlights(Node& root, Node& coinCount, const ManageScreenChannels& c) {
  Node& layer = StretchedElement(root, "CoinFlights");
  auto& pool = layer.CreateChild("Pool")->AddComponent<Tesk::Engine::CollectItemPool>();
  // Copied out of `c` because the maker below is stored in the pool and can run after the caller's
  // channel list is gone.
  Tesk::Tools::GameEventInt* paid = c.AddDisplayCoin;
  // Makes one flight: a node without size as the point the coins start from, an emitter under it,
  // and the CollectItem that ties the emitter to the payment.
  pool._createObject.push_back([paid](Node& parent) -> Tesk::Engine::CollectItem* {
    Node& flight = Placed(parent, "CoinFlight", {0, 0}, {0, 0});
    auto& emitter = Placed(flight, "Emitter", {0, 0}, CoinSize).AddComponent<platform::UIParticleEmitter>();
    emitter.Duration = CoinEmitSeconds;
    emitter.SpreadTime = CoinSpreadSeconds;
    emitter.SpreadSpeed = CoinSpreadSpeed;
    emitter.FlightTime = CoinFlightSeconds;
    emitter.ParticleSprite = &CoinSprite();
    emitter.ParticleSize = CoinSize;
    auto& item = flight.AddComponent<Tesk::Engine::CollectItem>();
    item._particle = &emitter;
    item._collectorEvent.Bind([paid](int payment) {
      // Landing coins pay the shown count, not the real one. Without a channel they still fly, but
      // the shown count does not move.
      if (paid != nullptr) paid->RaiseEvent(payment);
    });
    return &item;
  });
  auto& flights = layer.AddComponent<Tesk::Engine::CollectBehaviour>();
  flights._collectEvent = c.CollectCoin;
  flights._collectItemPool = &pool;
  // The count's node is the target of the flights, so moving the count on the screen moves their
  // end point with it.
  flights.SetAttractor(&coinCount);
  return flights;
}

}  // namespace

// Each id is loaded as the type of the field it fills. A new channel needs a field in the struct,
// a line here, and the wiring in the builder that uses it.
ManageScreenChannels LoadManageScreenChannels(platform::AssetDatabase& db) {
  ManageScreenChannels c;
  c.Coin = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/Coin");
  // Real and shown coins are separate variables. The board's text is given DisplayCoin, which can
  // rise coin by coin as flights land, while the item views are given Coin.
  c.DisplayCoin = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/DisplayCoin");
  c.AddCoin = db.Load<Tesk::Tools::GameEventInt>("Channels/AddCoin");
  c.AddDisplayCoin = db.Load<Tesk::Tools::GameEventInt>("Channels/AddDisplayCoin");
  c.CollectCoin = db.Load<Tesk::Engine::GameEventCollectData>("Channels/CollectCoin");
  c.SelectedItem = db.Load<GameAssets::RuntimeVariableVorlenItemAgent>("Channels/SelectedItem");
  c.ShowItemTooltip = db.Load<GameEventVorlenItemAgent>("Channels/ShowItemTooltip");
  c.ManageItemViews = db.Load<GameAssets::CollectionVorlenGameItemAgent>("Channels/ManageItemViews");
  c.IsInteractableItem = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsInteractableItem");
  c.IsItemDragging = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsItemDragging");
  c.IsSellAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSellAble");
  c.IsEquipAble = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsEquipAble");
  c.IsPopupOpen = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsPopupOpen");
  c.IsExpandMode = db.Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsExpandMode");
  c.TapItem = db.Load<Tesk::Tools::GameEventVector2>("Channels/TapItem");
  c.DragItem = db.Load<Tesk::Tools::GameEventVector2>("Channels/DragItem");
  c.DropItem = db.Load<Tesk::Tools::GameEventVector2>("Channels/DropItem");
  c.DefaultButtonContents = db.Load<Tesk::Tools::GameEvent>("Channels/DefaultButtonContents");
  c.DragButtonContents = db.Load<Tesk::Tools::GameEvent>("Channels/DragButtonContents");
  c.BackpackContainer = db.Load<Tesk::Tools::RuntimeVariableTransform>("Channels/BackpackContainer");
  c.StorageContainer = db.Load<Tesk::Tools::RuntimeVariableTransform>("Channels/StorageContainer");
  c.RefreshExpandSlot = db.Load<Tesk::Tools::GameEvent>("Channels/RefreshExpandSlot");
  c.ItemFloatingEffect = db.Load<GameAssets::RuntimeVariableItemFloatingEffect>("Channels/ItemFloatingEffect");
  c.OnLanguageChanged = db.Load<Tesk::Tools::GameEventBase<>>("Channels/OnLanguageChanged");
  c.EnableTouchBlock = db.Load<Tesk::Tools::GameEventBool>("Channels/EnableTouchBlock");
  c.AcquireItem = db.Load<GameEventVorlenItemData>("Channels/AcquireItem");
  c.FloorBuyCount = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/FloorBuyCount");
  c.ShopReroll = db.Load<Tesk::Tools::GameEvent>("Channels/ShopReroll");
  c.BattleLoseRequest = db.Load<Tesk::Tools::GameEvent>("Channels/BattleLoseRequest");
  c.PopupState = db.Load<Tesk::Engine::Meta::GameEventPopupState>("Channels/PopupState");
  c.ExpandSlotCount = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/ExpandSlotCount");
  c.AddBagSlot = db.Load<Tesk::Tools::GameEvent>("Channels/AddBagSlot");
  c.ApplyExpandSlot = db.Load<Tesk::Tools::GameEvent>("Channels/ApplyExpandSlot");
  c.EnableCompleteButton = db.Load<Tesk::Tools::GameEventBool>("Channels/EnableCompleteButton");
  return c;
}

// The result holds plain pointers into the tree made under `parent`, so they are good only as long
// as those nodes live. The order of the steps matters twice over: later parts need earlier
// pointers, and siblings made later are drawn in front.
ManageScreen BuildManageScreen(Node& parent, const ManageScreenParts& parts) {
  const ManageScreenChannels& c = parts.Channels;
  ManageScreen screen;
  // Everything wakes once it is wired, in hierarchy order: the touch source on the root first,
  // so the selection hears a release before any item's touch handler clears the drag flag.
  platform::ActivationBatch batch;

  Node& root = StretchedElement(parent, "ManageScreen");
  screen.Root = &root;
  auto& touch = root.AddComponent<Event::TouchPressEvent>();
  screen.Touch = &touch;
  auto& selection = root.AddComponent<ManageInteractableItemAgent>();
  selection._itemLayer = ItemViewLayerMask;
  selection._interactableItem = c.IsInteractableItem;
  selection._isPopupOpen = c.IsPopupOpen;
  selection._selectItem = c.SelectedItem;
  selection.collectionVorlenGameItemAgent = c.ManageItemViews;
  selection._touchPressEvent = &touch;
  selection._isItemDragging = c.IsItemDragging;
  selection.PlayerBackpack = parts.PlayerBackpack;
  screen.Selection = &selection;
  auto& agent = root.AddComponent<GameManageAgent>();
  screen.Agent = &agent;

  ManageItemViewParts itemParts;
  itemParts.Look.CellSize = parts.CellSize;
  itemParts.Look.GameData = parts.GameData;
  itemParts.ItemViews = c.ManageItemViews;
  itemParts.IsInteractableItem = c.IsInteractableItem;
  itemParts.IsItemDragging = c.IsItemDragging;
  itemParts.SelectedItem = c.SelectedItem;
  itemParts.ShowItemTooltip = c.ShowItemTooltip;
  itemParts.TapItem = c.TapItem;
  itemParts.DragItem = c.DragItem;
  itemParts.DropItem = c.DropItem;
  itemParts.Coin = c.Coin;
  itemParts.CollectCoin = c.CollectCoin;
  // The views get the container variables rather than the nodes, which do not exist yet at this
  // point. The variables are filled further down, before this function returns.
  itemParts.BackpackContainer = c.BackpackContainer;
  itemParts.StorageContainer = c.StorageContainer;
  itemParts.FloatingEffects = c.ItemFloatingEffect;
  itemParts.Sounds = parts.Sounds;
  // The parts are captured by value, so the maker stays usable after this function has returned
  // and can be copied freely. The copies still share the same channels and assets.
  screen.ItemViewTemplate = [itemParts](Node& itemParent) { return &BuildManageItemView(itemParent, itemParts); };

  // The board and its coin count; its item views are made later, on the front layer below.
  BackpackBoardLook boardLook;
  boardLook.CellSize = parts.CellSize;
  boardLook.Offset = BoardCentre;
  boardLook.RefreshExpandSlot = c.RefreshExpandSlot;
  Node* frontLayer = nullptr;
  {
    // Made now so the board can name it; moved in front of the other parts further down.
    frontLayer = &StretchedElement(root, "BackpackItems");
    boardLook.ItemParent = frontLayer;
  }
  auto& board = BuildBackpackBoard<ManageBackpackAgent>(root, "Board", boardLook);
  // Captures a copy of the maker, not `screen`, and hands each view on as its base type.
  board.gameItemAgentTemplate = [make = screen.ItemViewTemplate](Node& itemParent) -> VorlenGameItemAgent* { return make(itemParent); };
  board.RunManagerInitialized = parts.RunReady;
  board._displayCoin = c.DisplayCoin;
  GameAssets::CollectionVorlenGameItemAgent* views = c.ManageItemViews;
  // The list is read on each call, so views that joined after the build are found too. Handles
  // whose view has been destroyed give null and are skipped, and without a collection the output
  // stays as it was.
  board.collectionVorlenGameItemAgent = [views](std::vector<IBackpackItemView*>& out) {
    if (views == nullptr) return;
    for (const auto& handle : views->List())
      if (VorlenGameItemAgent* view = handle.Get()) out.push_back(view);
  };
  Node& coinCount = Placed(root, "CoinCount", CoinCountCentre, CoinCountSize);
  auto& coinText = AddLabel(coinCount, "0", 56, CoinColour, true);
  // Right alignment keeps the last digit at a fixed place near x 480, so a longer number grows to
  // the left and away from the screen's edge.
  coinText.Alignment = platform::TextAnchor::MiddleRight;
  board._coinText = &coinText;
  screen.Board = &board;
  screen.CoinCount = &coinCount;
  // A point without size: only its position matters, as the place where the agent's coins start.
  screen.CoinPivot = &Placed(root, "CoinPivot", CoinPivotCentre, {0, 0});

  Node& expansion = StretchedElement(root, "BackpackExpand");
  screen.Expansion = &AddBackpackExpandAgent(expansion, {.Board = &board,
                                                         .RefreshExpandSlot = c.RefreshExpandSlot,
                                                         .ApplyExpandSlot = c.ApplyExpandSlot,
                                                         .EnableCompleteButton = c.EnableCompleteButton,
                                                         .ExpandSlotCount = c.ExpandSlotCount,
                                                         .Interactable = c.IsInteractableItem,
                                                         .IsExpandMode = c.IsExpandMode});

  Node& storage = Placed(root, "Storage", StorageCentre, StorageSize);
  Panel(storage, StorageColour);
  screen.StorageArea = &storage;
  auto& storageZone = storage.AddComponent<StorageContainerAgent>();
  storageZone._layoutRect = &platform::RectTransform::Of(storage);
  screen.StorageZone = &storageZone;

  // The zone is added to the board's own node, so its drop area is the board's rectangle and
  // follows it if the board is moved or resized.
  auto& backpackZone = board.GetNode().AddComponent<ManageBackpackContainer>();
  backpackZone._layoutRect = &platform::RectTransform::Of(board.GetNode());
  backpackZone._backpackAgent = &board;
  backpackZone._isEquipAble = c.IsEquipAble;
  screen.BackpackZone = &backpackZone;

  // Has to run before the agent's container list is put together, since it fills in SellZone and
  // RotationZone; called later, the list would hold two null entries.
  BuildBottomBar(root, screen, parts);

  // Moves the item layer, made early for the board, in front of all the parts made so far. The
  // coin flights and the tooltip are made after this and so end up in front of the items.
  frontLayer->SetAsLastSibling();
  screen.BackpackItems = frontLayer;
  screen.CoinFlights = &BuildCoinFlights(root, coinCount, c);
  // From here on a reader of these variables finds the two item layers. Each is set only if its
  // channel was supplied.
  if (c.BackpackContainer != nullptr) c.BackpackContainer->SetValue(platform::Handle<Node>(frontLayer));
  if (c.StorageContainer != nullptr) c.StorageContainer->SetValue(platform::Handle<Node>(&storage));

  ItemTooltipParts tooltipParts;
  tooltipParts.ShowItemTooltip = c.ShowItemTooltip;
  tooltipParts.GameData = parts.GameData;
  tooltipParts.Texts = parts.Texts;
  tooltipParts.Bound = &platform::RectTransform::Of(root);
  screen.Tooltip = &BuildItemTooltip(root, tooltipParts);

  agent._containerAgents = {screen.SellZone, screen.RotationZone, &backpackZone, &storageZone};
  agent._selectItem = c.SelectedItem;
  // The agent makes its items with the board's maker, so an item looks and is wired the same
  // wherever it was created.
  agent.gameItemTemplate = board.gameItemAgentTemplate;
  // Storage is the parent the agent is given for its items, while the board places its own on the
  // front layer.
  agent._itemParent = &storage;
  agent._isExpandMode = c.IsExpandMode;
  agent._collectCoinEvent = c.CollectCoin;
  agent._manageBackpackAgent = &board;
  agent._collectCoinPivot = screen.CoinPivot;
  agent._openPopup = c.PopupState;
  agent._battleLoseEvent = c.BattleLoseRequest;
  agent._enableTouchBlockEvent = c.EnableTouchBlock;
  agent._vrDelvorDataAsset = parts.GameData;
  agent._acquireItemEvent = c.AcquireItem;
  agent._expandSlotCount = c.ExpandSlotCount;
  agent._addBagSlotEvent = c.AddBagSlot;
  agent._floorBuyCount = c.FloorBuyCount;
  agent._rerollEvent = c.ShopReroll;
  agent._coin = c.Coin;
  agent._displayCoin = c.DisplayCoin;
  agent._addCoinEvent = c.AddCoin;
  agent._addDisplayCoinEvent = c.AddDisplayCoin;
  agent._collectionVorlenGameItemAgent = c.ManageItemViews;
  agent._dragItemAgentEvent = c.DragItem;
  agent._dropItemAgentEvent = c.DropItem;
  agent._defaultButtonContents = c.DefaultButtonContents;
  agent._dragButtonContents = c.DragButtonContents;
  // The batch ends as the function returns. A field that a component reads while waking must be
  // set before this point.
  return screen;
}

Node& BuildTouchBlocker(Node& parent, Tesk::Tools::GameEventBool* enableTouchBlock) {
  platform::ActivationBatch batch;
  // Two nodes are needed: the host stays active and listens, while the cover is switched on and
  // off. A listener on the cover would be inactive with it and miss the event that should show it.
  Node& host = StretchedElement(parent, "TouchBlock");
  Node& cover = StretchedElement(host, "Cover");
  // The image is there to catch touches, not to be seen, so unlike Panel this leaves RaycastTarget
  // as it is.
  cover.AddComponent<platform::Image>().SetColor(Color::Clear());
  cover.SetActive(false);
  auto& listener = host.AddComponent<Tesk::Tools::GameEventListenerBool>();
  listener.Event = enableTouchBlock;
  // The event's value goes straight to SetActive: true shows the cover and blocks, false hides it.
  listener.Response.Bind(&cover, &Node::SetActive);
  return cover;
}

}  // namespace Vorlen::Core
