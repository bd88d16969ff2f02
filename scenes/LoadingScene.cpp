#include "scenes/LoadingScene.h"

#include <exception>
#include <string>

#include "Engine/Util/LoadingScreen.h"
#include "Engine/Util/SceneChange.h"
#include "Engine/Util/SceneInitializer.h"
#include "StateChannels/VariableBase.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace vorlen::scenes {

namespace {

constexpr const char* LanguageChannel = "Channels/GameLanguage";

// The caption in the player's language; English while none is chosen or the setting can't be
// read (the loading screen must show whatever state the save is in).
std::string Caption() {
  std::string language;
  try {
    auto& assets = platform::AssetDatabase::Instance();
    if (assets.Exists(LanguageChannel))
      language = assets.Load<Tesk::Tools::VariableBase<std::string>>(LanguageChannel)->Value();
  } catch (const std::exception&) {
    language.clear();
  }
  return language == "kor" ? "불러오는 중..." : "Loading...";
}

}  // namespace

void BuildLoadingScene(platform::Scene& scene) {
  Tesk::Engine::SceneInitializer& ready = Tesk::Engine::SceneInitializer::AddToScene(scene);

  platform::Node* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<platform::Canvas>().SortingOrder = 100;
  canvas->AddComponent<platform::CanvasScaler>();
  platform::RectTransform::Of(*canvas);
  Tesk::Engine::LoadingScreen::Build(*canvas, {.Title = "Vorlen", .Caption = Caption()});

  ready.SetInitialize(true);
}

void RegisterLoadingScene() {
  platform::SceneManager::Register(Tesk::Engine::SceneChange::LoadingSceneName, BuildLoadingScene);
}

}  // namespace vorlen::scenes
