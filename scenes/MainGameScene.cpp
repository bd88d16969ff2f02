/*
 * Assembles the main game scene: camera, battle phase, manage phase, HUD, popups, tooltip, fade
 * and audio, under a run manager that holds both phase nodes. The builder looks the assets up into
 * a local bundle, resets the run's channels, then adds the main canvas's layers from back to
 * front, since sibling order decides what covers what. The parts mostly meet in shared channels,
 * such as the fade range, the selected item and the popup events. Channel sets that fail to load
 * are logged and the build goes on. Marking the scene initialised comes last.
 */
#include "scenes/MainGameScene.h"

#include <exception>
#include <string>
#include <utility>

#include "Audio/AudioController.h"
#include "Audio/AudioManager.h"
#include "Core/Item/ItemFloatingEffect.h"
#include "Core/Item/MainGameInteractableItemAgent.h"
#include "Core/Item/ManageItemViewTemplate.h"
#include "Core/UI/FloatingText/FloatingTextCanvas.h"
#include "Core/UI/FloatingText/FloatingTextTemplate.h"
#include "Core/UI/PopupOpenButtonEvent.h"
#include "Engine/Util/PortraitCanvasFit.h"
#include "Engine/Util/SceneInitializer.h"
#include "Engine/Util/ScreenParts.h"
#include "Event/TouchPressEvent.h"
#include "Localization/LocalizationManager.h"
#include "StateChannels/LifecycleEventTrigger.h"
#include "StateChannels/TypedGameEventListeners.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/SceneManager.h"
#include "platform/scene2d/Camera.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Log.h"
#include "scenes/LobbyScene.h"
#include "scenes/MainGameAssets.h"
#include "scenes/MainGamePopups.h"
#include "scenes/SplashScene.h"

namespace vorlen::scenes {

namespace {

using platform::Color;
using platform::Node;
using platform::RectTransform;
using platform::Vec2;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;
using PopupType = Tesk::Engine::Meta::PopupType;
namespace Core = Vorlen::Core;
using maingame::MainGameAssets;

// Drawing order of the scene's canvases: the battle's own canvas (order 0) under the main
// canvas, the fade over everything.
constexpr int MainCanvasOrder = 10;
// The popups and the tooltip lie on the main canvas at order 10, so the fade at 100 covers them as
// well.
constexpr int FadeCanvasOrder = 100;

// The camera clears to this colour, so it shows wherever the battle draws nothing.
const Color FieldColour = Color::FromRgba8(58, 86, 70);
const Color ManageBackdrop = Color::FromRgba8(34, 38, 52);
const Color FadeColour = Color::FromRgba8(12, 12, 18);

// The battle's clock stands under the run HUD's floor strip and the player's bars.
constexpr Vec2 BattleTimerAnchor{0.5f, 0.8f};

// The bottom bar's normal controls: the shop on the left, the battle button on the right.
constexpr Vec2 ShopButtonAnchor{0.22f, 0.5f};
// PopupButton gives this size to each button it builds, whatever its popup type, so a second
// caller would share it.
constexpr Vec2 ShopButtonSize{330, 150};
constexpr Vec2 BattleButtonAnchor{0.78f, 0.5f};

// Item floating texts: they rise this far (canvas units) over this long (seconds) and fade.
constexpr float FloatRise = 90;
// With a rise of 90 units this averages 112.5 canvas units a second; changing one value alone
// changes the speed.
constexpr float FloatSeconds = 0.8f;
constexpr float FloatFontSize = 44;

// The run's channels whose values outlive a scene: a new run starts from their defaults, so a
// run left in the middle of an expansion or a drag never hands its state to the next one.
void ResetRunChannels(const MainGameAssets& a, const MainGameSceneOptions& options) {
  // Called before the screens are built, so a part that reads a channel while being set up already
  // finds the default. A channel whose lookup failed is null and is skipped.
  if (a.ExpandSlotCount != nullptr) a.ExpandSlotCount->SetBaseValue(0);
  if (a.IsExpandMode != nullptr) a.IsExpandMode->SetBaseValue(false);
  if (a.IsInteractableItem != nullptr) a.IsInteractableItem->SetBaseValue(true);
  if (a.FloorBuyCount != nullptr) a.FloorBuyCount->SetBaseValue(0);
  // A tutorial gets the four resets above but keeps the selling, equipping and popup gates as they
  // stand, so values set for it before the build survive.
  if (options.Tutorial) return;
  if (a.IsSellAble != nullptr) a.IsSellAble->SetBaseValue(true);
  if (a.IsEquipAble != nullptr) a.IsEquipAble->SetBaseValue(true);
  if (a.PopupAble != nullptr) a.PopupAble->SetBaseValue(true);
}

// Makes a root canvas with the scaler and the portrait fit, so the main canvas and the fade scale
// alike. The battle's canvas is built elsewhere and gets the same fit in BuildBattlePhase.
Node& CanvasRoot(platform::Scene& scene, const char* name, int order) {
  Node* node = scene.CreateRoot(name);
  node->AddComponent<platform::Canvas>().SortingOrder = order;
  node->AddComponent<platform::CanvasScaler>();
  node->AddComponent<Tesk::Engine::PortraitCanvasFit>();
  RectTransform::Of(*node);
  return *node;
}

// The view size comes from the battle field's own layout constant, so the field and the camera
// change together. The tag marks this camera as the main one.
void BuildCamera(platform::Scene& scene) {
  Node* node = scene.CreateRoot("Main Camera");
  node->SetTag(platform::Camera::MainCameraTag);
  auto& camera = node->AddComponent<platform::Camera>();
  camera.OrthographicSize = Core::BattleFieldLayout::CameraOrthographicSize;
  camera.BackgroundColor = FieldColour;
}

// The battle's touch on its items: a tap selects a board item and shows its tooltip (the
// scene's one tooltip, over the popups).
Node& BuildBattleItemTouch(Node& hud, const Core::ManageScreenChannels& c) {
  Node& node = StretchedElement(hud, "ItemTouch");
  auto& touch = node.AddComponent<Vorlen::Event::TouchPressEvent>();
  auto& selection = node.AddComponent<Core::MainGameInteractableItemAgent>();
  // Limits the pick to the layer of the item views, so other things under the finger are not taken
  // for items.
  selection._itemLayer = Core::ItemViewLayerMask;
  selection._interactableItem = c.IsInteractableItem;
  // Shares the popup state with the selection, so it can tell when a popup is open over the board.
  selection._isPopupOpen = c.IsPopupOpen;
  // The manage screen is built from the same channel set, so a selection made in battle reaches
  // the one tooltip both phases use.
  selection._selectItem = c.SelectedItem;
  selection.collectionVorlenGameItemAgent =
      maingame::Find<Vorlen::GameAssets::CollectionVorlenGameItemAgent>("Channels/PlayerBattleItemViews");
  selection._touchPressEvent = &touch;
  return node;
}

// Builds the battle under the given node and attaches the item touch to its HUD. The returned
// struct points at nodes the scene owns.
Core::BattleScreen BuildBattlePhase(Node& battleNode, const MainGameAssets& a, const Core::ManageScreenChannels& c) {
  Core::BattleScreenParts parts;
  try {
    // A throw is logged and the build goes on with whatever parts holds, so one bad channel does
    // not stop the whole scene from being built.
    Core::LoadBattleScreenChannels(platform::AssetDatabase::Instance(), parts);
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("Main game scene: the battle's channels could not be loaded: ") + e.what());
  }
  // Assigned after the load, outside the try block, so these fields are set even when the channels
  // fail, and nothing the load wrote to them can win.
  parts.GameData = a.GameData;
  parts.PetTable = a.PetTable;
  parts.MonsterVisuals = a.MonsterVisuals;
  parts.TimerAnchor = BattleTimerAnchor;
  Core::BattleScreen screen = Core::BuildBattleScreen(battleNode, parts);
  // The battle's canvas keeps the reference area whole on any window, as the main canvas does.
  screen.Hud->AddComponent<Tesk::Engine::PortraitCanvasFit>();
  Node& touch = BuildBattleItemTouch(*screen.Hud, c);
  // The battle agent gets the touch node itself, not the component on it, so the agent can treat
  // the item touch as one unit.
  screen.Agent->_interactableItemAgent = &touch;
  return screen;
}

// A button of the bottom bar that asks for a popup.
Node& PopupButton(Node& parent, const char* name, Vec2 anchor, const std::string& label, const std::string& key,
                  PopupType type, const MainGameAssets& a) {
  platform::Button& button =
      Core::RunScreen::AddTextButton(parent, name, anchor, ShopButtonSize, label, Core::RunScreen::GoldColour, a.Texts, key);
  auto& opener = button.GetNode().AddComponent<Core::PopupOpenButtonEvent>();
  opener._eventPopup = a.OpenPopup;
  opener._popupType = type;
  // The listener is stored in the button and may outlive this call, so it captures a handle
  // instead of a reference. If the opener is gone when a click arrives, the handle tests false and
  // nothing happens.
  platform::Handle<Core::PopupOpenButtonEvent> self(&opener);
  button.OnClick.AddListener([self] {
    if (self) self->OnClick();
  });
  return button.GetNode();
}

// One pooled floating text of an item effect: a bold label that rises and fades.
Core::FloatingTextBase* FloatingTextTemplate(Node& parent, Color colour) {
  // Builds the label and its animation together, then gives both to the component the pool works
  // with. The size, rise and duration are the same for each kind; only the colour differs.
  const Core::FloatingTextNode made = Core::BuildFloatingTextNode(parent, {.Size = {360, 70},
                                                                           .FontSize = FloatFontSize,
                                                                           .Colour = colour,
                                                                           .Rise = FloatRise,
                                                                           .Seconds = FloatSeconds});
  auto& floating = made.Node->AddComponent<Core::FloatingTextCanvas>();
  floating._floatingTextCanvas = made.Label;
  floating._tweenAnimation = made.Animation;
  return &floating;
}

// The item effects' floating numbers, one pool per kind, on a layer over the boards of both
// phases (the battle's canvas lies under the main one).
void BuildItemFloatingTexts(Node& canvas, const MainGameAssets& a) {
  // One component on the layer maps an effect type to its pool and to its text key. The pools are
  // children of the layer, so the pointers in that map live as long as the component does.
  Node& layer = StretchedElement(canvas, "FloatingTexts");
  auto& effects = layer.AddComponent<Core::ItemFloatingEffect>();
  effects._floatingEffect = a.ItemFloatingEffect;
  struct Kind {
    BackpackItemEffectType Type;
    const char* Name;
    const char* Key;
    Color Colour;
  };
  // Each row yields one pool and one text key. An effect type without a row has no entry in either
  // map, so a new type needs a row here to get a floating text.
  const Kind kinds[] = {
      {BackpackItemEffectType::NotEnoughMp, "NotEnoughMp", "Ingame_Floating_NotEnoughMp", Color::FromRgba8(170, 180, 200)},
      {BackpackItemEffectType::RestoreHp, "RestoreHp", "Ingame_Floating_RestoreHp", Color::FromRgba8(110, 226, 120)},
      {BackpackItemEffectType::RestoreMp, "RestoreMp", "Ingame_Floating_RestoreMp", Color::FromRgba8(110, 170, 255)},
      {BackpackItemEffectType::IncreaseHp, "IncreaseHp", "Ingame_Floating_IncreaseHp", Color::FromRgba8(250, 120, 120)},
      {BackpackItemEffectType::IncreaseMp, "IncreaseMp", "Ingame_Floating_IncreaseMp", Color::FromRgba8(140, 150, 255)},
      {BackpackItemEffectType::IncreaseShield, "IncreaseShield", "Ingame_Floating_IncreaseShield",
       Color::FromRgba8(240, 220, 140)},
  };
  for (const Kind& kind : kinds) {
    Node& poolNode = StretchedElement(layer, kind.Name);
    auto& pool = poolNode.AddComponent<Core::FloatingTextPool>();
    pool._offsetPosition = {0, 40};
    // The two corners span 40 units across and 20 up, which spreads texts that appear together so
    // that they overlap less.
    pool._startRandomPosition = {-20, -10};
    pool._endRandomPosition = {20, 10};
    const Color colour = kind.Colour;
    // The pool keeps this function after the loop and the local table are gone, so the colour is
    // captured by value. A reference to the row would dangle at the first text made later.
    pool._createObject.push_back([colour](Node& parent) { return FloatingTextTemplate(parent, colour); });
    effects._floatingEffects[kind.Type] = &pool;
    effects._localizationFloatingTexts[kind.Type] = kind.Key;
  }
}

// The fade overlay over everything: the run manager's fades set its range.
Tesk::Tools::FadeImage& BuildFade(platform::Scene& scene, const MainGameAssets& a) {
  Node& canvas = CanvasRoot(scene, "Fade", FadeCanvasOrder);
  Node& node = StretchedElement(canvas, "FadeImage");
  auto& fade = node.AddComponent<Tesk::Tools::FadeImage>();
  fade._maskTexture = a.FadeMask;
  fade.SetColor(FadeColour);
  // Uncovered until the first fade: an idle fade draws nothing.
  fade.SetEnabled(false);
  // A separate component from the fade, so disabling the fade above does not disable the listener.
  // A value raised on the channel goes straight to SetRange, and the run manager needs no pointer
  // to the fade.
  auto& listener = node.AddComponent<Tesk::Tools::GameEventListenerFloat>();
  listener.Event = a.ChangeFadeRange;
  listener.Response.Bind(&fade, &Tesk::Tools::FadeImage::SetRange);
  return fade;
}

// The music of a phase starts each time the phase is shown.
void PhaseMusic(Node& phase, const MainGameAssets& a, const char* clip) {
  // Puts the controller and its trigger on the phase node itself, so activating that node plays
  // the clip. Nothing here stops the other phase's music.
  auto& music = phase.AddComponent<Vorlen::AudioController>();
  music._audioTableAsset = a.Sounds;
  music._audioType = Vorlen::AudioController::AudioType::Bgm;
  music._volume = 0.5f;
  music._selectedAudioClip = clip;
  auto& trigger = phase.AddComponent<Tesk::Tools::LifecycleEventTrigger>();
  trigger.OnEnableEvent.Bind(&music, &Vorlen::AudioController::PlayAudioClip);
}

void BuildAudio(platform::Scene& scene, const MainGameAssets& a) {
  auto& audio = scene.CreateRoot("Audio")->AddComponent<Vorlen::AudioManager>();
  audio._audioTableAsset = a.Sounds;
  audio._stopBgmEvent = a.StopBgm;
  audio._changePitchEvent = maingame::Find<Tesk::Tools::GameEventFloat>("Channels/ChangeMusicPitch");
  // Replaces the manager's own value only when the table exists and has a sound manager; otherwise
  // the field keeps its default.
  if (a.Sounds != nullptr && a.Sounds->SoundManager() != nullptr) audio._soundManager = a.Sounds->SoundManager();
  audio._muteMasterSound = a.MuteMasterSound;
}

// Hands the manager its data and channels only. The phase nodes and the battle timer are set by
// the caller, because the manage screen does not exist yet at this point.
Core::MainGameManager& BuildRunManager(Node& root, const MainGameAssets& a, const MainGameSceneOptions& options) {
  auto& manager = root.AddComponent<Core::MainGameManager>();
  manager._delvorDataAsset = a.GameData;
  manager._stageData = const_cast<Core::StageDataAsset*>(options.Stage);
  manager._itemContainer = a.Items;
  manager._characterData = a.Character;
  manager._openPopupEvent = a.OpenPopup;
  manager._isOpenPopupEvent = a.PopupOpen;
  manager._sceneLoadingCompleted = a.SceneLoadingCompleted;
  manager._currentStage = a.CurrentStage;
  manager._currentFloor = a.CurrentFloor;
  manager._changeGameModeEvent = a.ChangeGameMode;
  manager._changeFadeRangeValue = a.ChangeFadeRange;
  manager._acquireItemEvent = a.AcquireItem;
  return manager;
}

}  // namespace

// Builds the whole scene in one pass and returns raw pointers to its parts. The scene owns the
// nodes behind them, so the pointers must not be used once it is unloaded.
MainGameSceneParts BuildMainGameScene(platform::Scene& scene, const MainGameSceneOptions& options) {
  MainGameSceneParts parts;
  parts.Scene = &scene;
  // Added first but marked initialised only at the end, so whatever waits for it does not see a
  // half-built scene.
  Tesk::Engine::SceneInitializer& ready = Tesk::Engine::SceneInitializer::AddToScene(scene);
  // This bundle ends with the function. A callback stored in a component must therefore capture a
  // pointer or a handle, not a reference to the bundle.
  const MainGameAssets a;
  ResetRunChannels(a, options);
  scene.CreateRoot("EventSystem")->AddComponent<platform::EventSystem>();
  scene.CreateRoot("LocalizationManager")->AddComponent<Vorlen::Localization::LocalizationManager>()._localizationAsset =
      a.TextTable;
  BuildCamera(scene);

  Core::ManageScreenParts manageParts;
  try {
    // If this throws, the assignment does not happen and Channels keeps its defaults. The battle's
    // item touch takes channels from the same set, so a failure here affects both phases.
    manageParts.Channels = Core::LoadManageScreenChannels(platform::AssetDatabase::Instance());
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("Main game scene: the manage screen's channels could not be loaded: ") + e.what());
  }
  manageParts.GameData = a.GameData;
  manageParts.Texts = a.TextTable;
  manageParts.Sounds = a.Sounds;

  Node* managerNode = scene.CreateRoot("MainGameManager");
  Node* battleNode = managerNode->CreateChild("Battle");
  parts.Battle = BuildBattlePhase(*battleNode, a, manageParts.Channels);
  parts.Manager = &BuildRunManager(*managerNode, a, options);
  parts.Manager->_battleAgent = battleNode;
  parts.Manager->_battleTimer = parts.Battle.Timer;

  Node& canvas = CanvasRoot(scene, "Canvas", MainCanvasOrder);
  parts.Canvas = &canvas;
  parts.Manage = Core::BuildManageScreen(canvas, manageParts);
  Node& manage = *parts.Manage.Root;
  // Hidden until the manager shows the phase. PhaseMusic is attached further down while the node
  // is inactive, so the manage music does not start during the build.
  manage.SetActive(false);
  Node& backdrop = StretchedElement(manage, "Backdrop");
  // Created after the screen's own contents, so it has to be moved to the front of the child list
  // to draw behind them.
  backdrop.SetAsFirstSibling();
  Tesk::Engine::AddPicture(backdrop, nullptr, ManageBackdrop);
  parts.Manager->_manageAgent = &manage;
  // The shop and battle buttons both go under this node, so they show and hide together with the
  // bar's normal contents.
  Node& controls = *parts.Manage.DefaultContents;
  parts.ShopButton = &PopupButton(controls, "ShopButton", ShopButtonAnchor, "Shop", "Ingame_Shop_Open", PopupType::Shop, a);

  // Must come before BuildPopups, which reads the notices from parts.Hud. Built later, they would
  // still be null there and be left out of the agent's table without an error.
  parts.Hud = Core::BuildRunHud(canvas, {.CurrentFloor = a.CurrentFloor,
                                         .BuyItemCount = a.FloorBuyCount,
                                         .ManageItemViews = a.ManageItemViews,
                                         .OpenPopup = a.OpenPopup,
                                         .ClosePopup = a.ClosePopup,
                                         .ChangeGameMode = a.ChangeGameMode,
                                         .Texts = a.Texts,
                                         .BattleButtonParent = &controls,
                                         .BattleButtonAnchor = BattleButtonAnchor});
  // Added after the manage screen and the HUD and before the popups, so it lies over the first two
  // while popups stay above it.
  parts.TouchBlock = &Core::BuildTouchBlocker(canvas, a.EnableTouchBlock);
  BuildItemFloatingTexts(canvas, a);
  PhaseMusic(manage, a, "bgm_manage");
  PhaseMusic(*battleNode, a, "bgm_battle");

  Node* changes = scene.CreateRoot("SceneChanges");
  auto& toLobby = changes->CreateChild("SceneChangeLobby")->AddComponent<Tesk::Engine::SceneChange>();
  toLobby._isLoadingCompleted = a.SceneLoadingCompleted;
  toLobby._targetScene = LobbySceneName;
  parts.ToLobby = &toLobby;
  // The result popup keeps the callback, so it holds a handle: once the scene change object is
  // destroyed, the call does nothing.
  platform::Handle<Tesk::Engine::SceneChange> leave(&toLobby);
  const Core::ItemViewLook itemLook{.GameData = a.GameData};
  maingame::BuildPopups(canvas, a, itemLook, [leave] {
    if (leave) leave->ChangeScene();
  }, parts);

  // One tooltip for every item on screen (the boards of both phases, the shop's offers, the
  // rest's choices, a monster's backpack): the manage screen's, lifted over the popups.
  Node& tooltips = StretchedElement(canvas, "Tooltips");
  // Under the manage root the tooltip would be hidden whenever that root is inactive. On the last
  // layer of the canvas it stays visible and lies over the popups. Not keeping the world position
  // preserves its local layout under the new parent.
  parts.Manage.Tooltip->GetNode().SetParent(&tooltips, platform::KeepWorldPosition::No);

  parts.Fade = &BuildFade(scene, a);
  BuildAudio(scene, a);

  // Runs with the parts filled in and before the scene is marked initialised, so a caller such as
  // a tutorial can add to the finished scene. An empty function is skipped.
  if (options.ExtraParts) options.ExtraParts(parts);
  ready.SetInitialize(true);
  return parts;
}

void RegisterMainGameScene() {
  // The function runs when a scene of this name is loaded, with default options and the returned
  // parts dropped. Registration has to happen before the first such load.
  platform::SceneManager::Register(MainGameSceneName, [](platform::Scene& scene) { BuildMainGameScene(scene); });
}

}  // namespace vorlen::scenes
