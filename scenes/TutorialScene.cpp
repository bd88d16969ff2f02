/*
 * Builds the tutorial by running the main game builder with tutorial options and joining in
 * through its ExtraParts callback. Shared assets are looked up first; the callback then passes the
 * finished game parts to the tutorial, puts the info popup and the guide on the game's canvas and
 * enters the popup in the agent's table. A failed lookup logs an error and leaves a null pointer.
 */
#include "scenes/TutorialScene.h"

#include <exception>
#include <string>

#include "Core/Stage/ForcedGenerateItemsAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "StateChannels/GameEvent.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/SceneManager.h"
#include "platform/util/Log.h"
#include "scenes/SceneAsset.h"
#include "scenes/SplashScene.h"

namespace vorlen::scenes {

namespace {

namespace Ids {
constexpr const char* TutorialStage = "Stages/Tutorial";
constexpr const char* ForcedOffers = "Stages/TutorialForcedOffers";
constexpr const char* LocalizationTable = "Localization/LocalizationTable";
constexpr const char* OnLanguageChanged = "Channels/OnLanguageChanged";
constexpr const char* ClosePopup = "Channels/ClosePopup";
}  // namespace Ids

// An asset of the scene, or null with an error line naming it: the part that needs it then goes
// without, rather than the scene failing to open.
template <class T>
T* Find(const char* id) {
  return FindSceneAsset<T>("Tutorial scene", id);
}

// The channels load as one set: an exception gives a default-constructed set, never a partly
// filled one.
Vorlen::Tutorial::IngameTutorialChannels TutorialChannels() {
  try {
    return Vorlen::Tutorial::LoadIngameTutorialChannels(platform::AssetDatabase::Instance());
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("Tutorial scene: the tutorial's channels could not be loaded: ") + e.what());
    return {};
  }
}

}  // namespace

TutorialSceneParts BuildTutorialScene(platform::Scene& scene) {
  TutorialSceneParts made;
  const auto* forced = Find<Vorlen::Core::ForcedGenerateItemsAsset>(Ids::ForcedOffers);
  const Vorlen::Core::RunScreen::Texts texts{Find<Vorlen::GameAssets::VorlenLocalizationTableAsset>(Ids::LocalizationTable),
                                             Find<Tesk::Tools::GameEvent>(Ids::OnLanguageChanged)};
  auto* close = Find<Tesk::Tools::GameEvent>(Ids::ClosePopup);

  MainGameSceneOptions options;
  // Null after a failed lookup, which the main game builder takes as unset: the run then plays the
  // active stage.
  options.Stage = Find<Vorlen::Core::StageDataAsset>(Ids::TutorialStage);
  options.Tutorial = true;
  // The captures are references to locals, so the callback may run only inside the
  // BuildMainGameScene call below.
  options.ExtraParts = [&](MainGameSceneParts& game) {
    Vorlen::Core::ManageScreen& manage = game.Manage;
    Vorlen::Tutorial::IngameTutorialParts parts;
    parts.Channels = TutorialChannels();
    parts.ForcedOffers = forced;
    parts.Shop = game.Shop;
    parts.PopupAgent = game.PopupAgent;
    parts.ItemTooltip = manage.Tooltip != nullptr ? manage.Tooltip->_statusView.Get() : nullptr;
    parts.ShopButton = game.ShopButton;
    parts.BattleButton = game.Hud.BattleButton != nullptr ? &game.Hud.BattleButton->GetNode() : nullptr;
    parts.Board = manage.Board;
    parts.CompleteButton = manage.CompleteButton != nullptr ? &manage.CompleteButton->GetNode() : nullptr;
    parts.StorageArea = manage.StorageArea;
    parts.SellZone = manage.SellZone != nullptr ? &manage.SellZone->GetNode() : nullptr;
    parts.RotateZone = manage.RotationZone != nullptr ? &manage.RotationZone->GetNode() : nullptr;
    // The page popup goes over the guide layer, so a finger left on screen never covers a page.
    made.InfoPopup = Vorlen::Tutorial::BuildTutorialInfoPopup(*game.Canvas, {.ClosePopup = close, .Texts = texts});
    // The guide takes the popup as one of its parts, so the popup has to be built first.
    parts.InfoPopup = made.InfoPopup;
    made.Tutorial = Vorlen::Tutorial::BuildIngameTutorial(*game.Canvas, parts);
    // Later siblings draw on top: the canvas goes from popup, guide to guide, popup.
    made.InfoPopup.Popup->GetNode().SetAsLastSibling();
    if (game.PopupAgent != nullptr)
      game.PopupAgent->_popups.Add(Tesk::Engine::Meta::PopupType::InfoTutorial, made.InfoPopup.Popup);
  };
  // The callback fills made.Tutorial and made.InfoPopup during this call; made.Game is set only
  // when it returns.
  made.Game = BuildMainGameScene(scene, options);
  return made;
}

void RegisterTutorialScene() {
  // The returned parts are dropped here; they serve callers that build the scene directly.
  platform::SceneManager::Register(TutorialSceneName, [](platform::Scene& scene) { BuildTutorialScene(scene); });
}

}  // namespace vorlen::scenes
