#pragma once
// The whole game as the executable builds it: every scene registered, the shipped assets, a
// save file in a fresh folder, the frame loop at a fixed 1/60 s with a fixed seed, and a
// 540 x 960 screen the canvases fit, with nothing drawn unless a test renders a frame. A
// scripted player taps and drags through the input queue.
//
//   Open("Splash");                 // or "Lobby", "MainGame": as `vorlen --scene NAME`
//   ASSERT_TRUE(player->WaitForScene("Lobby"));
//   Restart();                      // the game ends and starts again over the same save
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "Core/RunTestSupport.h"
#include "Support/ScenePlayer.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderBackend.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempDir.h"
#include "platform/ui/InputQueue.h"
#include "platform/util/AppServices.h"
#include "scenes/GameSetup.h"
#include "scenes/Scenes.h"

namespace e2e {

inline constexpr float FrameSeconds = 1.f / 60.f;
inline constexpr int FramesPerSecond = 60;

// Save keys the run and the lobby write.
namespace Keys {
inline constexpr const char* Gold = "Resource.Gold";
inline constexpr const char* Soul = "Resource.Soul";
inline constexpr const char* Exp = "Resource.Exp";
inline constexpr const char* DisplayGold = "Lobby.DisplayGold";
inline constexpr const char* DisplayExp = "Lobby.DisplayExp";
inline constexpr const char* DisplaySoul = "Lobby.DisplaySoul";
inline constexpr const char* TutorialClear = "Clear.0";
inline constexpr const char* ForestClear = "Clear.1";
inline constexpr const char* Language = "GameLanguage";
}  // namespace Keys

// The game over one save file, alive while the object lives.
class GameSession {
 public:
  // Drawn on `screen` when given (a test that takes pictures), else on a headless 540 x 960
  // screen that draws nothing.
  GameSession(std::filesystem::path savePath, uint32_t seed, platform::RenderBackend* screen = nullptr)
      : _savePath(std::move(savePath)), _seed(seed) {
    // The device: English, a fixed day, no service keys (the services' stand-ins decide at once).
    platform::Services::ResetForTests();
    platform::SecretSettings::ResetForTests();
    for (const char* name : {platform::SecretSettings::AttributionAppToken, platform::SecretSettings::AttributionAppSecret,
                             platform::SecretSettings::AdMediationSdkKey})
      platform::SecretSettings::SetForTests(name, "");
    platform::WallClock::FixLocalNow(platform::WallClock::Make(2027, 1, 2, 12, 0));
    platform::AppServices::SetDeviceLanguage(platform::SystemLanguage::English);
    vorlen::scenes::RegisterAssetTypes();
    platform::RenderBackend::SetCurrent(screen != nullptr ? screen : &_screen);
    platform::KeyValueStore::OpenAt(_savePath);
    LoadAssets();
    platform::InputQueue::Clear();
    StartGame();
  }
  ~GameSession() {
    EndGame();
    platform::AppServices::ResetForTests();
    platform::WallClock::UseSystemClock();
    platform::SecretSettings::ResetForTests();
    platform::Services::ResetForTests();
    for (const auto& [id, text] : _overrides) platform::AssetDatabase::Instance().RemoveMemoryAsset(id);
    platform::AssetDatabase::Instance().Clear();
    platform::KeyValueStore::UseInMemory();
    platform::RenderBackend::SetCurrent(nullptr);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  static platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }
  static int Saved(const std::string& key, int missing = 0) { return Store().GetInt(key, missing); }
  // A player back for another run: the tutorial stage cleared (a start goes to the lobby), the
  // lobby's tour, unlocks and new-item notices seen, nothing earned yet waiting to be shown.
  static void ReturningPlayer() {
    Store().SetString(Keys::Language, "eng");
    Store().SetInt(Keys::TutorialClear, 1);
    Store().SetInt("IsIngameTutorialDone", 1);
    Store().SetInt("MasteryButtonUnlock", 1);
    Store().SetInt("LobbyMasteryOpenEvent", 1);
    Store().SetInt("NewAvailablePopup.ShowUnlock.ItemLevel", 0);
    Store().SetInt("Lobby.DisplayClearStageLevel", 0);
    for (const char* key : {Keys::Gold, Keys::Exp, Keys::Soul, Keys::DisplayGold, Keys::DisplayExp, Keys::DisplaySoul})
      Store().SetInt(key, 0);
  }

  // A data file replaced in this session, before anything loads it.
  void Override(const std::string& id, const std::string& json) {
    _overrides[id] = json;
    platform::AssetDatabase::Instance().AddMemoryAsset(id, json);
  }

  // Loads a scene alone, as the executable's first scene.
  void Open(const std::string& scene) {
    platform::SceneManager::LoadScene(scene);
    player->Frames(1);
  }

  // The game ends (every scene goes, the process's assets are dropped) and starts again over
  // the same save file.
  void Restart() {
    EndGame();
    platform::AssetDatabase::Instance().Clear();
    platform::KeyValueStore::OpenAt(_savePath);
    LoadAssets();
    StartGame();
  }

  std::optional<platform::Runtime> runtime;
  std::optional<testsupport::ScenePlayer> player;

 private:
  void LoadAssets() {
    auto& assets = platform::AssetDatabase::Instance();
    assets.SetRoot(runtest::ShippedAssetsRoot());
    for (const auto& [id, text] : _overrides) assets.AddMemoryAsset(id, text);
  }
  void StartGame() {
    platform::SceneManager::ClearRegistry();
    vorlen::scenes::RegisterScenes();
    runtime.emplace(platform::RuntimeOptions{FrameSeconds, _seed});
    player.emplace(*runtime);
  }
  void EndGame() {
    player.reset();
    runtime.reset();  // every scene goes while the assets its components hold are still there
    platform::SceneManager::ClearRegistry();
  }

  std::filesystem::path _savePath;
  uint32_t _seed;
  platform::HeadlessBackend _screen{{540, 960}};
  std::map<std::string, std::string> _overrides;
};

inline constexpr uint32_t DefaultSeed = 20270102;

class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(uint32_t seed = DefaultSeed, platform::RenderBackend* screen = nullptr)
      : game(_dir / "save.db", seed, screen), player(game.player) {}

  std::filesystem::path SavePath() const { return _dir / "save.db"; }
  static platform::KeyValueStore& Store() { return GameSession::Store(); }
  static int Saved(const std::string& key, int missing = 0) { return GameSession::Saved(key, missing); }
  static void ReturningPlayer() { GameSession::ReturningPlayer(); }
  void Override(const std::string& id, const std::string& json) { game.Override(id, json); }
  void Open(const std::string& scene) { game.Open(scene); }
  void Restart() { game.Restart(); }

 private:
  platform::testing::TempDir _dir;

 protected:
  GameSession game;
  // The session's scripted player (replaced by a restart).
  std::optional<testsupport::ScenePlayer>& player;
};

}  // namespace e2e
