#include "Core/GameAgent/ManageScreenTemplate.h"

#include "Core/Backpack/BackpackBoardTemplate.h"
#include "Core/Item/ItemTooltipTemplate.h"
#include "Engine/Util/LevelStateView.h"
#include "Engine/Util/ScreenParts.h"
#include "Localization/VrLocalizationCanvas.h"
#include "StateChannels/GameEventListener.h"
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
constexpr Vec2 CoinCountCentre{330, 660};
constexpr Vec2 CoinCountSize{300, 80};
constexpr Vec2 StorageCentre{0, -415};
constexpr Vec2 StorageSize{1000, 540};
constexpr Vec2 BarCentre{0, -840};
constexpr Vec2 BarSize{1080, 240};
constexpr Vec2 ZoneSize{500, 200};
constexpr float ZoneOffsetX = 270;

const Color StorageColour{0.16f, 0.15f, 0.13f, 0.85f};
const Color SellIdle = Color::FromRgba8(120, 60, 52);
const Color SellReady = Color::FromRgba8(214, 84, 64);
const Color TurnIdle = Color::FromRgba8(52, 78, 120);
const Color TurnReady = Color::FromRgba8(72, 132, 220);
const Color LabelColour = Color::FromRgba8(240, 240, 236);
const Color CoinColour = Color::FromRgba8(250, 214, 90);

const platform::Sprite& PanelSprite() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "ManagePanel";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {96, 96};
    s.CornerRadius = 28;
    s.BorderLeft = s.BorderBottom = s.BorderRight = s.BorderTop = 32;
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
  image.RaycastTarget = false;
  return image;
}

// The zone's panel turns from its idle colour to its ready colour at level 1.
Tesk::Engine::LevelStateView& ZoneLevels(Node& zone, platform::Image& panel, Color idle, Color ready) {
  auto& levels = zone.AddComponent<Tesk::Engine::LevelStateView>();
  levels._stateEvent.Add(0, {});
  levels._stateEvent.At(0).Bind([&panel, idle] { panel.SetColor(idle); });
  levels._stateEvent.Add(1, {});
  levels._stateEvent.At(1).Bind([&panel, ready] { panel.SetColor(ready); });
  return levels;
}

Localization::VrLocalizationCanvas& ZoneLabel(Node& zone, const char* key, const ManageScreenParts& parts) {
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
  listener.Response.Bind(std::move(response));
}

void BuildBottomBar(Node& root, ManageScreen& screen, const ManageScreenParts& parts) {
  const ManageScreenChannels& c = parts.Channels;
  Node& bar = Placed(root, "BottomBar", BarCentre, BarSize);
  screen.DefaultContents = &StretchedElement(bar, "DefaultContents");

  // The zones stay active while hidden, so a drop raised as they hide still finds them.
  Node& zones = StretchedElement(bar, "DropZones");
  auto& group = zones.AddComponent<platform::CanvasGroup>();
  group.Alpha = 0;
  group.BlocksRaycasts = false;
  screen.DropZones = &zones;
  Node* normal = screen.DefaultContents;
  OnEvent(bar, c.DragButtonContents, [&group, normal] {
    group.Alpha = 1;
    normal->SetActive(false);
  });
  OnEvent(bar, c.DefaultButtonContents, [&group, normal] {
    group.Alpha = 0;
    normal->SetActive(true);
  });

  Node& sell = Placed(zones, "Sell", {-ZoneOffsetX, 0}, ZoneSize);
  auto& sellPanel = Panel(sell, SellIdle);
  auto& sellZone = sell.AddComponent<SellContainerAgent>();
  sellZone._layoutRect = &platform::RectTransform::Of(sell);
  sellZone._addCoinEvent = c.AddCoin;
  sellZone._isSellAble = c.IsSellAble;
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
  ZoneLabel(turn, "Manage_Rotate", parts);
  screen.RotationZone = &turnZone;
}

}  // namespace

ManageScreenChannels LoadManageScreenChannels(platform::AssetDatabase& db) {
  ManageScreenChannels c;
  c.Coin = db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/Coin");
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
  return c;
}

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
  itemParts.BackpackContainer = c.BackpackContainer;
  itemParts.StorageContainer = c.StorageContainer;
  itemParts.FloatingEffects = c.ItemFloatingEffect;
  itemParts.Sounds = parts.Sounds;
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
  board.gameItemAgentTemplate = [make = screen.ItemViewTemplate](Node& itemParent) -> VorlenGameItemAgent* { return make(itemParent); };
  board.RunManagerInitialized = parts.RunReady;
  board._displayCoin = c.DisplayCoin;
  GameAssets::CollectionVorlenGameItemAgent* views = c.ManageItemViews;
  board.collectionVorlenGameItemAgent = [views](std::vector<IBackpackItemView*>& out) {
    if (views == nullptr) return;
    for (const auto& handle : views->List())
      if (VorlenGameItemAgent* view = handle.Get()) out.push_back(view);
  };
  auto& coinText = AddLabel(Placed(root, "CoinCount", CoinCountCentre, CoinCountSize), "0", 56, CoinColour, true);
  coinText.Alignment = platform::TextAnchor::MiddleRight;
  board._coinText = &coinText;
  screen.Board = &board;

  Node& storage = Placed(root, "Storage", StorageCentre, StorageSize);
  Panel(storage, StorageColour);
  screen.StorageArea = &storage;
  auto& storageZone = storage.AddComponent<StorageContainerAgent>();
  storageZone._layoutRect = &platform::RectTransform::Of(storage);
  screen.StorageZone = &storageZone;

  auto& backpackZone = board.GetNode().AddComponent<ManageBackpackContainer>();
  backpackZone._layoutRect = &platform::RectTransform::Of(board.GetNode());
  backpackZone._backpackAgent = &board;
  backpackZone._isEquipAble = c.IsEquipAble;
  screen.BackpackZone = &backpackZone;

  BuildBottomBar(root, screen, parts);

  frontLayer->SetAsLastSibling();
  screen.BackpackItems = frontLayer;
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
  agent.gameItemTemplate = board.gameItemAgentTemplate;
  agent._itemParent = &storage;
  agent._isExpandMode = c.IsExpandMode;
  agent._coin = c.Coin;
  agent._displayCoin = c.DisplayCoin;
  agent._addCoinEvent = c.AddCoin;
  agent._addDisplayCoinEvent = c.AddDisplayCoin;
  agent._collectionVorlenGameItemAgent = c.ManageItemViews;
  agent._dragItemAgentEvent = c.DragItem;
  agent._dropItemAgentEvent = c.DropItem;
  agent._defaultButtonContents = c.DefaultButtonContents;
  agent._dragButtonContents = c.DragButtonContents;
  return screen;
}

}  // namespace Vorlen::Core
