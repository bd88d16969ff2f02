/*
 * Builds the lobby in one pass: it looks up the shared assets, creates the node tree and hands the
 * parts the channels they need. The parts mostly meet in shared event and variable assets instead
 * of calling one another, so the top bar and the battle panel share one popup event with the popup
 * agent. Order matters in two ways: a later sibling on the canvas is drawn and hit above an
 * earlier one, and later builders take nodes that earlier ones return. The scene is marked ready
 * as the very last step.
 */
#include "scenes/LobbyScene.h"

#include <exception>
#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/Popup/PopupSettingsTemplate.h"
#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "CustomSO/GameEvent/GameEventLobbyTutorialEvent.h"
#include "CustomSO/GameEvent/GameEventNewContentsData.h"
#include "CustomSO/SpriteAsset.h"
#include "Engine/EngineChannels.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Engine/Util/PortraitCanvasFit.h"
#include "Engine/Util/SceneChange.h"
#include "Engine/Util/SceneInitializer.h"
#include "Lobby/LobbyBattlePanelTemplate.h"
#include "Lobby/LobbyBottomUITemplate.h"
#include "Lobby/LobbyEntryEventAgent.h"
#include "Lobby/LobbyLook.h"
#include "Lobby/LobbyTopUITemplate.h"
#include "Lobby/Popup/LobbyPopupsTemplate.h"
#include "Localization/LocalizationManager.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "Meta/Mastery/LobbyMasteryPanelTemplate.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedGameEventListeners.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tutorial/LobbyTutorialTemplate.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"
#include "scenes/SceneAsset.h"
#include "scenes/SplashScene.h"

namespace vorlen::scenes {

namespace {

using platform::Node;
using platform::RectTransform;
namespace Lobby = Vorlen::Lobby;
namespace Look = Vorlen::Lobby::Look;
using PopupType = Tesk::Engine::Meta::PopupType;

namespace Ids {
// The ids are plain text that must match the asset files exactly. The compiler can't check them: a
// misspelt one shows up only at run time, as the error line from Find and a null pointer in the
// part that wanted the asset.
constexpr const char* GameData = "Data/GameData";
constexpr const char* PlayerData = "Data/PlayerData";
constexpr const char* Items = "Data/ItemContainer";
constexpr const char* LocalizationTable = "Localization/LocalizationTable";
// The loading scene reads this same id for its caption, so the two constants have to change
// together.
constexpr const char* GameLanguage = "Channels/GameLanguage";
constexpr const char* OnLanguageChanged = "Channels/OnLanguageChanged";
constexpr const char* MuteMasterSound = "Audio/MuteMasterSound";
constexpr const char* TouchBlock = "Channels/EnableTouchBlock";
constexpr const char* GoldSprite = "Sprites/Resources/Gold";
constexpr const char* SoulSprite = "Sprites/Resources/Soul";
constexpr const char* ExpSprite = "Sprites/Resources/Exp";
// The lobby's own channels.
constexpr const char* EntryEvents = "Channels/Lobby/EntryEvents";
constexpr const char* DisplayExp = "Channels/Lobby/DisplayExp";
constexpr const char* DisplayGold = "Channels/Lobby/DisplayGold";
constexpr const char* DisplaySoul = "Channels/Lobby/DisplaySoul";
constexpr const char* DisplayClearStageLevel = "Channels/Lobby/DisplayClearStageLevel";
constexpr const char* SelectedStage = "Channels/Lobby/SelectedStage";
constexpr const char* SelectPanel = "Channels/Lobby/SelectPanelIndex";
constexpr const char* CollectExp = "Channels/Lobby/CollectExp";
constexpr const char* CollectGold = "Channels/Lobby/CollectGold";
constexpr const char* CollectSoul = "Channels/Lobby/CollectSoul";
// The pivots hold the places in the top bar that stand for exp, gold and soul. They are empty
// variables until BuildLobbyScene fills them, after the top bar exists.
constexpr const char* ExpPivot = "Channels/Lobby/ExpPivot";
constexpr const char* GoldPivot = "Channels/Lobby/GoldPivot";
constexpr const char* SoulPivot = "Channels/Lobby/SoulPivot";
constexpr const char* NewContents = "Channels/Lobby/NewContents";
constexpr const char* TutorialRequest = "Channels/Lobby/TutorialRequest";
constexpr const char* TutorialCutout = "Channels/Lobby/TutorialCutout";
constexpr const char* MasteryTooltip = "Channels/Lobby/MasteryTooltip";
constexpr const char* MasteryUnlock = "Channels/Lobby/MasteryUnlock";
constexpr const char* RedDot = "Channels/Lobby/RedDot";
constexpr const char* MasteryRedDot = "Channels/Lobby/MasteryRedDot";
}  // namespace Ids

// An asset of the lobby, or null with an error line naming it when its file is missing or bad:
// the part that needs it then shows without it instead of the game failing to open.
template <class T>
T* Find(const char* id) {
  // Callers must expect null. The result is passed on unchecked in most places here, so a part has
  // to cope with a missing asset itself; code in this scene that dereferences a result tests it
  // first.
  return FindSceneAsset<T>("Lobby scene", id);
}

const platform::Sprite* SpriteOf(const char* id) {
  // Hands out the address of the sprite the asset refers to, not a copy. A missing asset gives
  // null, which the bars and particle settings receive as it is.
  const auto* asset = Find<Vorlen::GameAssets::SpriteAsset>(id);
  return asset != nullptr ? &asset->Sprite() : nullptr;
}

// The assets the lobby's parts share.
struct LobbyAssets {
  // Creating a LobbyAssets performs all these lookups, in the order of the members. The struct
  // owns nothing and lives only as long as BuildLobbyScene runs. A const LobbyAssets fixes the
  // pointers but not what they point to, so the parts can still change the player data or raise
  // the events.
  const Vorlen::GameAssets::VorlenDataAsset* GameData = Find<Vorlen::GameAssets::VorlenDataAsset>(Ids::GameData);
  Vorlen::Core::PlayerDataAsset* PlayerData = Find<Vorlen::Core::PlayerDataAsset>(Ids::PlayerData);
  // The table and the language event travel as a pair to the lobby's own parts. The localization
  // manager takes only the table, and the settings popup takes the two as separate fields.
  Lobby::LobbyTexts Texts{Find<Vorlen::GameAssets::VorlenLocalizationTableAsset>(Ids::LocalizationTable),
                          Find<Tesk::Tools::GameEvent>(Ids::OnLanguageChanged)};
  Vorlen::GameEventILobbyEvent* EntryEvents = Find<Vorlen::GameEventILobbyEvent>(Ids::EntryEvents);
  // Filled by position: exp, gold, soul, cleared stage level. All four have the same type, so two
  // swapped lines would still compile and put, say, the gold count where the soul count belongs.
  Lobby::LobbyBattlePanelData Display{Find<Tesk::Tools::StoredVariableInt>(Ids::DisplayExp),
                                      Find<Tesk::Tools::StoredVariableInt>(Ids::DisplayGold),
                                      Find<Tesk::Tools::StoredVariableInt>(Ids::DisplaySoul),
                                      Find<Tesk::Tools::StoredVariableInt>(Ids::DisplayClearStageLevel)};
  Tesk::Engine::Meta::GameEventPopupState* OpenPopup =
      Find<Tesk::Engine::Meta::GameEventPopupState>(Tesk::Engine::Channels::PopupState);
  Tesk::Tools::GameEvent* ClosePopup = Find<Tesk::Tools::GameEvent>(Tesk::Engine::Channels::ClosePopup);
  Tesk::Tools::RuntimeVariableBool* PopupOpen = Find<Tesk::Tools::RuntimeVariableBool>(Tesk::Engine::Channels::IsPopupOpen);
  Tesk::Tools::RuntimeVariableInt* SelectPanel = Find<Tesk::Tools::RuntimeVariableInt>(Ids::SelectPanel);
  // Together with MasteryRedDot this links the bottom bar and the tutorial, which both receive the
  // same two objects. RedDot links the mastery panel and the bottom bar in the same way, and
  // MasteryTooltip the mastery panel and the tutorial.
  Lobby::GameEventLobbyTutorialEvent* TutorialRequest = Find<Lobby::GameEventLobbyTutorialEvent>(Ids::TutorialRequest);
  Tesk::Tools::GameEvent* RedDot = Find<Tesk::Tools::GameEvent>(Ids::RedDot);
  Tesk::Tools::RuntimeVariableBool* MasteryRedDot = Find<Tesk::Tools::RuntimeVariableBool>(Ids::MasteryRedDot);
  Lobby::RuntimeVariableMasteryTooltipData* MasteryTooltip =
      Find<Lobby::RuntimeVariableMasteryTooltipData>(Ids::MasteryTooltip);
};

// A canvas root scaled from the reference screen and kept whole on any window shape.
Node& CanvasRoot(platform::Scene& scene) {
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<platform::Canvas>();
  canvas->AddComponent<platform::CanvasScaler>();
  canvas->AddComponent<Tesk::Engine::PortraitCanvasFit>();
  RectTransform::Of(*canvas);
  return *canvas;
}

// The room between the two bars, where the chosen panel shows.
Node& PanelArea(Node& column) {
  Node& area = Look::Spanning(column, "Panels", {0, 0}, {1, 1});
  auto& rect = RectTransform::Of(area);
  // The size shrinks by both bars, then the centre moves by half their difference. With bars of
  // 200 above and 300 below, the area loses 500, which is 250 at either end; moving up by (300 -
  // 200) / 2 = 50 leaves exactly 300 free below and 200 above. This counts on a centred pivot.
  rect.SetSizeDelta({0, -(Lobby::TopBarHeight + Lobby::BottomBarHeight)});
  rect.SetAnchoredPosition({0, (Lobby::BottomBarHeight - Lobby::TopBarHeight) / 2});
  return area;
}

// A transparent cover over the lobby that takes every touch while the entry sequence blocks
// input; the popups stand over it, so they stay usable.
void TouchBlocker(Node& canvas) {
  Node& host = Look::Spanning(canvas, "TouchBlock", {0, 0}, {1, 1});
  Node& cover = Look::Spanning(host, "Cover", {0, 0}, {1, 1});
  // The image is there to be hit, not seen: a node without a graphic would give touches nothing to
  // land on.
  cover.AddComponent<platform::Image>().SetColor(platform::Color::Clear());
  // Starts off, so the lobby takes input until the event is raised with true.
  cover.SetActive(false);
  // The listener sits on the host, which stays active, and not on the cover. Switching the cover
  // off therefore can't switch off the listener that has to turn it on again. The event's bool
  // goes straight to SetActive: true covers the lobby, false frees it.
  auto& listener = host.AddComponent<Tesk::Tools::GameEventListenerBool>();
  listener.Event = Find<Tesk::Tools::GameEventBool>(Ids::TouchBlock);
  listener.Response.Bind(&cover, &Node::SetActive);
}

void BuildPopups(Node& canvas, const LobbyAssets& assets) {
  Node& layer = Look::Spanning(canvas, "Popups", {0, 0}, {1, 1});
  // The agent gets the same open and close events as the parts that use them. The top bar and the
  // battle panel hold OpenPopup, the popups themselves hold ClosePopup, and none of them needs a
  // pointer to the agent.
  auto& agent = layer.AddComponent<Tesk::Engine::Meta::PopupAgent>();
  agent._enabledJoystick = Find<Tesk::Tools::RuntimeVariableBool>(Tesk::Engine::Channels::IsJoystickEnabled);
  agent._popupIsOpen = assets.PopupOpen;
  agent._isPopupAble = Find<Tesk::Tools::RuntimeVariableBool>(Tesk::Engine::Channels::IsPopupAble);
  agent._openPopup = assets.OpenPopup;
  agent._closePopup = assets.ClosePopup;

  Lobby::LobbyPopups popups = Lobby::BuildLobbyPopups(
      layer, {.PlayerData = assets.PlayerData,
              .GameData = assets.GameData,
              .Items = Find<Vorlen::GameAssets::VorlenItemContainerAsset>(Ids::Items),
              .ClosePopup = assets.ClosePopup,
              .Texts = assets.Texts});
  // A popup is reachable only under the type it is added with. A new kind of popup needs both a
  // builder call on this layer and an Add here.
  agent._popups.Add(PopupType::LevelUp, popups.LevelUp);
  agent._popups.Add(PopupType::NewAvailable, popups.NewAvailable);

  // This popup comes from the core layer and knows no lobby texts, so the caller names the
  // localization keys. It gets the same language event as the lobby's labels.
  auto& settings = Vorlen::Core::BuildPopupSettings(
      layer, {.GameLanguage = Find<Tesk::Tools::StoredVariableString>(Ids::GameLanguage),
              .OnLanguageChanged = assets.Texts.OnLanguageChanged,
              .MuteMasterSound = Find<Tesk::Tools::StoredVariableInt>(Ids::MuteMasterSound),
              .ClosePopup = assets.ClosePopup,
              .Texts = assets.Texts.Table,
              .TitleKey = "Setting_Title",
              .LanguageLabelKey = "Setting_Language",
              .SoundLabelKey = "Setting_Sound",
              .NotificationLabelKey = "Setting_Notification"});
  agent._popups.Add(PopupType::Setting, &settings);
}

// Only prepares a change of scene; nothing happens until ChangeScene is called on the returned
// component. The target must be the name of a registered scene.
Tesk::Engine::SceneChange& AddSceneChange(Node& parent, const char* name, const char* target) {
  auto& change = parent.CreateChild(name)->AddComponent<Tesk::Engine::SceneChange>();
  change._isLoadingCompleted = Find<Tesk::Tools::RuntimeVariableBool>(Tesk::Engine::Channels::IsSceneLoadingCompleted);
  change._targetScene = target;
  return change;
}

}  // namespace

void BuildLobbyScene(platform::Scene& scene) {
  // Created first but marked ready only at the end. If a builder throws on the way, the mark is
  // never set and a half-built lobby does not count as ready.
  Tesk::Engine::SceneInitializer& ready = Tesk::Engine::SceneInitializer::AddToScene(scene);
  scene.CreateRoot("EventSystem")->AddComponent<platform::EventSystem>();
  const LobbyAssets assets;
  scene.CreateRoot("LocalizationManager")->AddComponent<Vorlen::Localization::LocalizationManager>()._localizationAsset =
      assets.Texts.Table;

  Node& canvas = CanvasRoot(scene);
  // The first child of the canvas, and so behind everything else on it.
  Look::Spanning(canvas, "Background", {0, 0}, {1, 1}).AddComponent<platform::Image>().SetColor(Look::Backdrop);
  // First of the lobby's components, so it listens before any entry step queues itself.
  auto& entry = canvas.CreateChild("EntryEvents")->AddComponent<Lobby::LobbyEntryEventAgent>();
  entry._sceneLoadingCompleted =
      Find<Tesk::Tools::RuntimeVariableBool>(Tesk::Engine::Channels::IsSceneLoadingCompleted);
  // The battle panel, the bottom bar and the tutorial receive this same event, which is how their
  // entry steps reach the agent.
  entry._registerEntryEvent = assets.EntryEvents;

  // One column of the reference width, as tall as the screen.
  Node& column = Look::Spanning(canvas, "Lobby", {0.5f, 0}, {0.5f, 1});
  // Both horizontal anchors lie at the middle, so the width is the size delta itself; vertically
  // the anchors span the screen and the delta of 0 adds nothing. On a canvas 1440 wide the column
  // runs from 180 to 1260.
  RectTransform::Of(column).SetSizeDelta({1080, 0});
  // Created before the bars, which join the same column further down and are therefore drawn over
  // the panels.
  Node& panels = PanelArea(column);
  // Drawn over the bars: the flights cross them.
  Node& flights = Look::Spanning(canvas, "Flights", {0, 0}, {1, 1});
  // The canvas order from here on is flights, touch cover, popups, tutorial. The cover is
  // transparent, so flights stay visible beneath it. Calling BuildPopups first would put the cover
  // over the popups and block them too.
  TouchBlocker(canvas);
  BuildPopups(canvas, assets);

  // An empty panel that starts hidden, as does the collection panel below. Both are still needed,
  // because the bottom bar is given a node for each of its four places.
  Node& shop = Look::Spanning(panels, "ShopPanel", {0, 0}, {1, 1});
  shop.SetActive(false);
  Vorlen::Meta::LobbyMasteryPanelView mastery = Vorlen::Meta::BuildLobbyMasteryPanel(
      panels, {.GameData = assets.GameData,
               .PlayerData = assets.PlayerData,
               .UnlockEvent = Find<Tesk::Tools::GameEvent>(Ids::MasteryUnlock),
               .RedDotEvent = assets.RedDot,
               .Tooltip = assets.MasteryTooltip,
               .Texts = assets.Texts});
  auto* collectExp = Find<Tesk::Tools::GameEventInt>(Ids::CollectExp);
  auto* collectGold = Find<Tesk::Tools::GameEventInt>(Ids::CollectGold);
  auto* collectSoul = Find<Tesk::Tools::GameEventInt>(Ids::CollectSoul);
  // The battle panel is built before the top bar, so it can't be given the icons its flights head
  // for. It gets these variables instead and finds the nodes in them later.
  auto* expPivot = Find<Tesk::Tools::RuntimeVariableTransform>(Ids::ExpPivot);
  auto* goldPivot = Find<Tesk::Tools::RuntimeVariableTransform>(Ids::GoldPivot);
  auto* soulPivot = Find<Tesk::Tools::RuntimeVariableTransform>(Ids::SoulPivot);
  Lobby::LobbyBattlePanelView battle = Lobby::BuildLobbyBattlePanel(
      panels, flights,
      {.PlayerData = assets.PlayerData,
       .GameData = assets.GameData,
       .EntryEvents = assets.EntryEvents,
       .OpenPopup = assets.OpenPopup,
       .TouchBlock = Find<Tesk::Tools::GameEventBool>(Ids::TouchBlock),
       .PopupOpen = assets.PopupOpen,
       .Display = assets.Display,
       .SelectedStage = Find<Lobby::RuntimeVariableStageDataAsset>(Ids::SelectedStage),
       .CollectExp = collectExp,
       .CollectGold = collectGold,
       .CollectSoul = collectSoul,
       .ExpPivot = expPivot,
       .GoldPivot = goldPivot,
       .SoulPivot = soulPivot,
       .ExpParticle = SpriteOf(Ids::ExpSprite),
       .GoldParticle = SpriteOf(Ids::GoldSprite),
       .SoulParticle = SpriteOf(Ids::SoulSprite),
       .Texts = assets.Texts});
  Node& collection = Look::Spanning(panels, "CollectionPanel", {0, 0}, {1, 1});
  collection.SetActive(false);

  // The bar receives the same display variables as the battle panel, so both work on one set of
  // numbers, held apart from the player data.
  Lobby::LobbyTopBar top = Lobby::BuildLobbyTopBar(column, {.PlayerData = assets.PlayerData,
                                                            .Display = assets.Display,
                                                            .OpenPopup = assets.OpenPopup,
                                                            .GoldIcon = SpriteOf(Ids::GoldSprite),
                                                            .SoulIcon = SpriteOf(Ids::SoulSprite)});
  // Fills the variables the battle panel already holds; this has to happen before the first flight
  // starts. Exp heads for the level badge, gold and soul for their icons. A pivot whose asset is
  // missing is skipped.
  if (expPivot != nullptr) expPivot->SetValue(top.LevelBadge);
  if (goldPivot != nullptr) goldPivot->SetValue(top.GoldIcon);
  if (soulPivot != nullptr) soulPivot->SetValue(top.SoulIcon);

  // Built after the panels because it takes their nodes. Panels goes by position: shop 0, mastery
  // 1, battle 2, collection 3. Reordering the list changes which panel an index stands for. The
  // mastery button it returns is needed by the tutorial below.
  Lobby::LobbyBottomBar bottom = Lobby::BuildLobbyBottomBar(
      column, flights,
      {.EntryEvents = assets.EntryEvents,
       .SelectPanel = assets.SelectPanel,
       .NewContents = Find<Vorlen::GameEventNewContentsData>(Ids::NewContents),
       .TutorialRequest = assets.TutorialRequest,
       .GameData = assets.GameData,
       .PlayerData = assets.PlayerData,
       .RedDotEvent = assets.RedDot,
       .MasteryRedDot = assets.MasteryRedDot,
       .Panels = {&shop, &mastery.Panel->GetNode(), battle.View, &collection},
       .Texts = assets.Texts});

  // Last on the canvas: drawn and hit over everything it guides.
  Lobby::BuildLobbyTutorial(canvas, {.EntryEvents = assets.EntryEvents,
                                     .TutorialRequest = assets.TutorialRequest,
                                     .TutorialCutout = Find<Tesk::Tools::GameEventTransform>(Ids::TutorialCutout),
                                     .MasteryRedDot = assets.MasteryRedDot,
                                     .MasteryButton = bottom.MasteryButton,
                                     .TooltipBuyButton = mastery.BuyButton,
                                     .MasteryPanel = mastery.Panel,
                                     .MasteryTooltip = assets.MasteryTooltip});

  // A root of its own, apart from the canvas, since these nodes show nothing.
  Node* changes = scene.CreateRoot("SceneChanges");
  auto& toTutorial = AddSceneChange(*changes, "SceneChangeTutorial", TutorialSceneName);
  auto& toMainGame = AddSceneChange(*changes, "SceneChangeMainGame", MainGameSceneName);
  // The splitter picks the destination: its false event runs toTutorial.ChangeScene and leads to
  // TutorialSceneName, its true event leads to MainGameSceneName. Splitter and targets belong to
  // the same scene, so the bound pointers refer to components built alongside it.
  battle.PlaySplitter->OnFalseEventTriggered.Bind(&toTutorial, &Tesk::Engine::SceneChange::ChangeScene);
  battle.PlaySplitter->OnTrueEventTriggered.Bind(&toMainGame, &Tesk::Engine::SceneChange::ChangeScene);

  ready.SetInitialize(true);
}

// Stores the builder under the lobby's name without running it, so no asset is looked up until the
// scene is loaded.
void RegisterLobbyScene() { platform::SceneManager::Register(LobbySceneName, BuildLobbyScene); }

}  // namespace vorlen::scenes
