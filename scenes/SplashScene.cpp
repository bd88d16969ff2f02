#include "scenes/SplashScene.h"

#include <exception>
#include <string>

#include "Analytics/VorlenAnalytics.h"
#include "Core/Stage/StageDataAsset.h"
#include "Engine/AdMediation/AdMediationManager.h"
#include "Engine/AdMediation/AdMediationSetting.h"
#include "Engine/Attribution/AttributionEventTokenTable.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Engine/Attribution/AttributionSetting.h"
#include "Engine/EngineChannels.h"
#include "Engine/Globals/GlobalSetting.h"
#include "Engine/Util/KeepOnSceneLoad.h"
#include "Engine/Util/SceneChange.h"
#include "Engine/Util/ScreenParts.h"
#include "Global/Notification/LocalPushAgent.h"
#include "Localization/LocalizationManager.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "Splash/SplashLogic.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/util/Log.h"
#include "scenes/SceneAsset.h"

namespace vorlen::scenes {

namespace {

using platform::Color;
using platform::Node;
using platform::RectTransform;
using Tesk::Engine::AddLabel;
using Tesk::Engine::AddPicture;
using Tesk::Engine::GameIconSprite;
using Tesk::Engine::PinnedElement;
using Tesk::Engine::StretchedElement;

namespace Ids {
constexpr const char* GlobalSetting = "Settings/GlobalSetting";
constexpr const char* AttributionDev = "Settings/AttributionSettingDev";
constexpr const char* AttributionProd = "Settings/AttributionSettingProd";
constexpr const char* AttributionTokens = "Settings/AttributionEventTokens";
constexpr const char* AdMediationDev = "Settings/AdMediationSettingDev";
constexpr const char* AdMediationProd = "Settings/AdMediationSettingProd";
constexpr const char* TutorialStage = "Stages/Tutorial";
constexpr const char* GameLanguage = "Channels/GameLanguage";
constexpr const char* LocalizationTable = "Localization/LocalizationTable";
// The game events the services hear, raised by the run's battle, result popup and shop.
constexpr const char* BattleTry = "Channels/AnalyticsBattleTry";
constexpr const char* BattleClear = "Channels/AnalyticsBattleClear";
constexpr const char* BattleLose = "Channels/AnalyticsBattleLose";
constexpr const char* BuyItem = "Channels/AnalyticsBuyItem";
constexpr const char* CurrentStage = "Channels/CurrentStage";
constexpr const char* CurrentFloor = "Channels/CurrentFloor";
}  // namespace Ids

// Days of notifications scheduled at each start, today included: a player who does not come
// back for a week hears from the game no more.
constexpr int PushDays = 7;

const Color Background = Color::FromRgba8(27, 31, 46);
const Color TitleColour = Color::FromRgba8(250, 240, 222);
const Color CaptionColour = Color::FromRgba8(168, 178, 204);

// An asset of the splash scene, or null with an error line when its file is missing or bad:
// the start-up then stops at the step that needs it and the player stays on the splash screen,
// rather than the game failing to open.
template <class T>
T* Find(const char* id) {
  return FindSceneAsset<T>("Splash scene", id);
}

// The splash screen: the game's icon and title on a plain background, nothing to press.
void BuildScreen(platform::Scene& scene) {
  Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<platform::Canvas>();
  canvas->AddComponent<platform::CanvasScaler>();
  RectTransform::Of(*canvas);

  Node& screen = StretchedElement(*canvas, "Splash screen");
  AddPicture(screen, nullptr, Background);
  AddPicture(PinnedElement(screen, "Icon", {0.5f, 0.6f}, {360, 360}), &GameIconSprite(), Color::White());
  AddLabel(PinnedElement(screen, "Title", {0.5f, 0.46f}, {900, 180}), "Vorlen", 144, TitleColour, true);
  AddLabel(PinnedElement(screen, "Caption", {0.5f, 0.385f}, {900, 80}), "Backpack Auto-Battler", 48, CaptionColour, false);
}

// The platform managers, on one root that outlives the splash scene.
struct ServiceManagers {
  Tesk::Engine::AttributionManager* Attribution = nullptr;
  Tesk::Engine::Globals::ServiceAnalyticsManager* Analytics = nullptr;
};

ServiceManagers BuildServices(platform::Scene& scene) {
  // A later load of the splash finds the managers of the first still kept: a second set would
  // leave every lookup of a manager answering nothing.
  if (auto* kept = Tesk::Engine::AttributionManager::Instance())
    return {kept, Tesk::Engine::Globals::ServiceAnalyticsManager::Instance()};

  Node* root = scene.CreateRoot("Services");
  root->AddComponent<Tesk::Engine::KeepOnSceneLoad>();
  const auto* global = Find<Tesk::Engine::Globals::GlobalSetting>(Ids::GlobalSetting);

  // The managers outlive this scene and attach their listeners when they wake, here: the channels
  // they hear are given now, so a battle fought in a later scene reaches them.
  auto* battleTry = Find<Tesk::Tools::GameEvent>(Ids::BattleTry);

  auto& attribution = root->CreateChild("AttributionManager")->AddComponent<Tesk::Engine::AttributionManager>();
  attribution._globalSetting = global;
  attribution._sendBattleTryEvent = battleTry;
  attribution.DevSetting = Find<Tesk::Engine::AttributionSetting>(Ids::AttributionDev);
  attribution.ProdSetting = Find<Tesk::Engine::AttributionSetting>(Ids::AttributionProd);
  if (const auto* tokens = Find<Tesk::Engine::AttributionEventTokenTable>(Ids::AttributionTokens))
    attribution._eventTokenDictionary = tokens->Tokens;

  auto& ads = root->CreateChild("AdMediationManager")->AddComponent<Tesk::Engine::AdMediationManager>();
  ads._globalSetting = global;
  ads._devSetting = Find<Tesk::Engine::AdMediationSetting>(Ids::AdMediationDev);
  ads._prodSetting = Find<Tesk::Engine::AdMediationSetting>(Ids::AdMediationProd);

  auto& analytics = root->CreateChild("ServiceAnalyticsManager")->AddComponent<Vorlen::Analytics::VorlenAnalytics>();
  analytics._globalSetting = global;
  analytics._sendBattleTryEvent = battleTry;
  analytics._sendBattleClearEvent = Find<Tesk::Tools::GameEvent>(Ids::BattleClear);
  analytics._sendBattleLoseEvent = Find<Tesk::Tools::GameEvent>(Ids::BattleLose);
  analytics._sendBuyItemInfo = Find<Tesk::Tools::GameEventString>(Ids::BuyItem);
  analytics._curStage = Find<Tesk::Tools::RuntimeVariableInt>(Ids::CurrentStage);
  analytics._curFloor = Find<Tesk::Tools::RuntimeVariableInt>(Ids::CurrentFloor);
  return {&attribution, &analytics};
}

// The daily reminders: at lunch and in the evening, local time.
void FillLocalPush(Vorlen::LocalPushAgent& agent) {
  agent._repeatedCount = PushDays;
  agent._localPushDataList = {
      {.ChannelId = "daily_noon", .TitleKey = "LocalPush_Noon_Title", .MessageKey = "LocalPush_Noon_Message",
       .Hour = 12, .Minute = 30},
      {.ChannelId = "daily_evening", .TitleKey = "LocalPush_Evening_Title",
       .MessageKey = "LocalPush_Evening_Message", .Hour = 19, .Minute = 0},
  };
}

Tesk::Engine::SceneChange& AddSceneChange(Node& parent, const char* name, const char* target,
                                          Tesk::Tools::RuntimeVariableBool* loadingCompleted) {
  auto& change = parent.CreateChild(name)->AddComponent<Tesk::Engine::SceneChange>();
  change._isLoadingCompleted = loadingCompleted;
  change._targetScene = target;
  return change;
}

}  // namespace

void BuildSplashScene(platform::Scene& scene) {
  BuildScreen(scene);
  ServiceManagers services = BuildServices(scene);

  Node* localization = scene.CreateRoot("LocalizationManager");
  localization->AddComponent<Vorlen::Localization::LocalizationManager>()._localizationAsset =
      Find<Vorlen::GameAssets::VorlenLocalizationTableAsset>(Ids::LocalizationTable);

  Node* root = scene.CreateRoot("SplashLogic");
  auto* loadingCompleted = Find<Tesk::Tools::RuntimeVariableBool>(Tesk::Engine::Channels::IsSceneLoadingCompleted);
  auto& push = root->CreateChild("LocalPushAgent")->AddComponent<Vorlen::LocalPushAgent>();
  FillLocalPush(push);

  auto& logic = root->AddComponent<Vorlen::Splash::SplashLogic>();
  logic._sceneChangeTutorial = &AddSceneChange(*root, "SceneChangeTutorial", TutorialSceneName, loadingCompleted);
  logic._sceneChangeLobby = &AddSceneChange(*root, "SceneChangeLobby", LobbySceneName, loadingCompleted);
  logic._tutorialStage = Find<Vorlen::Core::StageDataAsset>(Ids::TutorialStage);
  logic._localPushAgent = &push;
  logic._attributionManager = services.Attribution;
  logic._serviceAnalyticsManager = services.Analytics;
  logic._language = Find<Tesk::Tools::StoredVariableString>(Ids::GameLanguage);
}

void RegisterSplashScene() { platform::SceneManager::Register(SplashSceneName, BuildSplashScene); }

}  // namespace vorlen::scenes
