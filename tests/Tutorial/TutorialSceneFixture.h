#pragma once
// The tutorial scene as the game builds it, over the shipped content and channels: the main game
// scene on the tutorial stage with the tutorial attached (scenes/TutorialScene.h), opened as a
// first start's scene change opens it. The test keeps what the builder made and plays it through
// the tutorial player (TutorialPlayer.h). The save store is in memory and empty unless a test
// fills it first, so a build plays a first start. Frames last 1/64 s so game time adds up
// exactly; the seed is fixed.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Core/RunTestSupport.h"
#include "StateChannels/StoredVariables.h"
#include "Support/ScenePlayer.h"
#include "Tutorial/TutorialPlayer.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InputQueue.h"
#include "scenes/GameSetup.h"
#include "scenes/Scenes.h"
#include "scenes/TutorialScene.h"

namespace tutorialtest {

inline constexpr float FrameSeconds = 1.f / FramesPerSecond;

class TutorialScene : public ::testing::Test, public TutorialPlayer {
 public:
  TutorialScene() {
    vorlen::scenes::RegisterAssetTypes();
    KeyValueStore::UseInMemory();
    AssetDatabase::Instance().SetRoot(runtest::ShippedAssetsRoot());
    RenderBackend::SetCurrent(&backend);
    InputQueue::Clear();
    SceneManager::ClearRegistry();
    vorlen::scenes::RegisterScenes();
    // The game's own builder, keeping what it made.
    SceneManager::Register(vorlen::scenes::TutorialSceneName, [this](Scene& scene) { parts = vorlen::scenes::BuildTutorialScene(scene); });
    runtime.emplace(RuntimeOptions{FrameSeconds, 2024});
    player.emplace(*runtime);
  }
  ~TutorialScene() override {
    Unbind();
    player.reset();
    runtime.reset();  // every scene goes while the assets its components hold are still there
    SceneManager::ClearRegistry();
    for (const std::string& id : overrides) AssetDatabase::Instance().RemoveMemoryAsset(id);
    AssetDatabase::Instance().Clear();
    RenderBackend::SetCurrent(nullptr);
  }

  // Opens the tutorial scene and steps until the run is ready.
  void Build() {
    // A first start: the player's language, nothing else stored.
    AssetDatabase::Instance().Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage")->SetValue("eng");
    ASSERT_NE(SceneManager::LoadScene(vorlen::scenes::TutorialSceneName), nullptr);
    Bind(*player, parts);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(player->WaitUntil("the run to be ready", [&] { return manager->Initialized(); }));
  }

  // The scene goes, as it does when the player leaves it (a scene change loads the loading
  // scene alone first): every listener and task with it.
  void Leave() {
    SceneManager::LoadScene("Loading_Default");
    runtime->Step(2);
  }
  // A data file replaced for this test, before anything loads it.
  void Override(const std::string& id, const std::string& json) {
    overrides.push_back(id);
    AssetDatabase::Instance().AddMemoryAsset(id, json);
  }

  std::vector<std::string> overrides;
  HeadlessBackend backend{{540, 960}};
  vorlen::scenes::TutorialSceneParts parts;
  // Last, so the scene is torn down while the assets it uses are still alive.
  std::optional<Runtime> runtime;
  std::optional<testsupport::ScenePlayer> player;
};

}  // namespace tutorialtest
