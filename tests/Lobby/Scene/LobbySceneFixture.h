#pragma once
// The lobby scene as the game builds it from the shipped assets, over a save file in a fresh
// folder, run headless on a fixed clock (1/64 s frames). A scripted player taps through the
// input queue; a journal records, frame by frame, what the player would notice: input blocked
// or free, popups opening and closing, the clear stamp, the new-contents flight, the panels,
// the tutorial's overlay and fingers, and the save keys the lobby writes as they appear.
//
// Restart() ends the game (every scene goes), reopens the save file and reloads the assets, as
// a new start of the game would; the lobby is entered again with EnterLobby().
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/RunTestSupport.h"
#include "Engine/Util/SceneInitializer.h"
#include "Lobby/LobbyStageScrollUI.h"
#include "Meta/Mastery/LobbyMasteryPanel.h"
#include "Meta/Mastery/MasteryIconAgent.h"
#include "Tutorial/LobbyTutorial.h"
#include "platform/anim/CutoutMask.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/TempDir.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/Text.h"
#include "scenes/GameSetup.h"
#include "scenes/LobbyScene.h"
#include "scenes/Scenes.h"
#include "scenes/SplashScene.h"
#include "Support/ScenePlayer.h"

namespace lobbyscene {

inline constexpr float FrameSeconds = 1.f / 64.f;
using Journal = std::vector<std::string>;
using MasteryNode = Vorlen::GameAssets::VorlenDataAsset::MasteryData;

namespace Paths {
inline constexpr const char* Cover = "Canvas/TouchBlock/Cover";
inline constexpr const char* NewAvailable = "Canvas/Popups/PopupNewAvailable";
inline constexpr const char* NewAvailableOk = "Canvas/Popups/PopupNewAvailable/Card/Ok";
inline constexpr const char* LevelUp = "Canvas/Popups/PopupLevelUp";
inline constexpr const char* LevelUpOk = "Canvas/Popups/PopupLevelUp/Card/Ok";
inline constexpr const char* Settings = "Canvas/Popups/PopupSettings";
inline constexpr const char* SettingsButton = "Canvas/Lobby/TopBar/Settings";
inline constexpr const char* Flight = "Canvas/Flights/NewContents";
inline constexpr const char* Overlay = "Canvas/Tutorial/Overlay";
inline constexpr const char* FingerButton = "Canvas/Tutorial/FingerMasteryButton";
inline constexpr const char* FingerNode = "Canvas/Tutorial/FingerMasteryNode";
inline constexpr const char* FingerBuy = "Canvas/Tutorial/FingerBuyButton";
inline constexpr const char* MasteryPanel = "Canvas/Lobby/Panels/MasteryPanel";
inline constexpr const char* BattleView = "Canvas/Lobby/Panels/BattlePanel/View";
inline constexpr const char* Play = "Canvas/Lobby/Panels/BattlePanel/View/Play";
inline constexpr const char* LeftArrow = "Canvas/Lobby/Panels/BattlePanel/View/LeftArrow";
inline constexpr const char* MasteryTab = "Canvas/Lobby/BottomBar/Mastery";
inline constexpr const char* BattleTab = "Canvas/Lobby/BottomBar/Battle";
inline constexpr const char* ShopTab = "Canvas/Lobby/BottomBar/Shop";
inline constexpr const char* Tooltip = "Canvas/Lobby/Panels/MasteryPanel/Tooltip";
inline constexpr const char* Buy = "Canvas/Lobby/Panels/MasteryPanel/Tooltip/Card/Buy";
}  // namespace Paths

namespace Keys {
inline constexpr const char* Exp = "Resource.Exp";
inline constexpr const char* Gold = "Resource.Gold";
inline constexpr const char* Soul = "Resource.Soul";
inline constexpr const char* DisplayExp = "Lobby.DisplayExp";
inline constexpr const char* DisplayGold = "Lobby.DisplayGold";
inline constexpr const char* DisplaySoul = "Lobby.DisplaySoul";
inline constexpr const char* DisplayClear = "Lobby.DisplayClearStageLevel";
inline constexpr const char* MasteryButton = "MasteryButtonUnlock";
inline constexpr const char* Tutorial = "LobbyMasteryOpenEvent";
inline constexpr const char* NewAvailable = "NewAvailablePopup.ShowUnlock.ItemLevel";
}  // namespace Keys

class LobbySceneTest : public ::testing::Test {
 protected:
  LobbySceneTest() {
    vorlen::scenes::RegisterAssetTypes();
    platform::KeyValueStore::OpenAt(SavePath());
    LoadAssets();
    platform::InputQueue::Clear();
    StartGame();
  }
  ~LobbySceneTest() override {
    EndGame();
    // Texts added in memory outlive a clear of the database: the next test must not see them.
    for (const auto& [id, text] : overrides) platform::AssetDatabase::Instance().RemoveMemoryAsset(id);
    platform::AssetDatabase::Instance().Clear();
    platform::KeyValueStore::UseInMemory();
  }

  std::filesystem::path SavePath() const { return dir / "save.db"; }
  static platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }
  static void Save(const char* key, int value) { Store().SetInt(key, value); }
  static int Saved(const std::string& key) { return Store().GetInt(key, -999); }

  // Progress as a finished run leaves it: the balances, the stages cleared.
  static void SetBalances(int exp, int gold, int soul) {
    Save(Keys::Exp, exp);
    Save(Keys::Gold, gold);
    Save(Keys::Soul, soul);
  }
  static void ClearStage(int stageKey) { Save(("Clear." + std::to_string(stageKey)).c_str(), 1); }
  // The lobby as a player leaves it after a visit that showed everything: nothing to count up.
  static void ShownEverything() {
    Save(Keys::DisplayExp, Saved(Keys::Exp) == -999 ? 0 : Saved(Keys::Exp));
    Save(Keys::DisplayGold, Saved(Keys::Gold) == -999 ? 0 : Saved(Keys::Gold));
    Save(Keys::DisplaySoul, Saved(Keys::Soul) == -999 ? 0 : Saved(Keys::Soul));
    Save(Keys::DisplayClear, 0);
    Save(Keys::NewAvailable, 0);
    Save(Keys::MasteryButton, 1);
  }

  // The game data with its masteries replaced (the file's "masteries" field), before the lobby
  // loads it.
  void UseMasteries(const nlohmann::json& masteries) {
    std::ifstream file(runtest::ShippedAssetsRoot() / "Data/GameData.json");
    nlohmann::json data = nlohmann::json::parse(file);
    data["masteries"] = masteries;
    overrides["Data/GameData"] = data.dump();
    platform::AssetDatabase::Instance().AddMemoryAsset("Data/GameData", overrides["Data/GameData"]);
  }

  void EnterLobby() {
    journal.clear();
    seen.clear();
    enteredAt = frame;
    shownPage = -1;
    platform::SceneManager::LoadScene(vorlen::scenes::LobbySceneName);
    player->Frames(1);
  }

  // A new start of the game over the same save file.
  void Restart() {
    EndGame();
    platform::AssetDatabase::Instance().Clear();
    platform::KeyValueStore::OpenAt(SavePath());
    LoadAssets();
    StartGame();
  }

  // Watching the save key of a mastery node too, by its kind's name (noted before the others).
  void WatchMastery(const MasteryNode& node) {
    watchedKeys.insert(watchedKeys.begin(), {node.SaveKey(), "mastery " + std::string(platform::EnumName(node.Type).value_or("?"))});
  }

  const Vorlen::GameAssets::VorlenDataAsset& GameData() {
    return *platform::AssetDatabase::Instance().Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
  }
  Vorlen::Lobby::LobbyStageScrollUI* Carousel() { return platform::FindFirstObjectByType<Vorlen::Lobby::LobbyStageScrollUI>(); }
  Vorlen::Meta::LobbyMasteryPanel* MasteryPanel() {
    // The panel is inactive until chosen; search every panel, active or not.
    platform::Node* panels = testsupport::ScenePlayer::FindNode("Canvas/Lobby/Panels");
    return panels != nullptr
               ? panels->GetComponentInChildren<Vorlen::Meta::LobbyMasteryPanel>(platform::IncludeInactive::Yes)
               : nullptr;
  }
  // The node showing a mastery, on the open mastery panel.
  Vorlen::Meta::MasteryIconAgent* IconOf(const MasteryNode& node) {
    std::vector<Vorlen::Meta::MasteryIconAgent*> icons;
    platform::FindObjectsByType(icons);
    for (auto* icon : icons)
      if (icon->MasteryData != nullptr && icon->MasteryData->SaveKey() == node.SaveKey()) return icon;
    return nullptr;
  }
  void TapIcon(const MasteryNode& node) {
    Vorlen::Meta::MasteryIconAgent* icon = IconOf(node);
    ASSERT_NE(icon, nullptr) << "no node on screen for " << node.SaveKey();
    player->Tap(testsupport::ScenePlayer::CenterOf(icon->GetNode()));
  }
  static std::string TextAt(const std::string& path) {
    platform::Node* node = testsupport::ScenePlayer::FindNode(path);
    const platform::Text* text = node != nullptr ? node->GetComponent<platform::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<no text at " + path + ">";
  }
  static bool Shown(const std::string& path) { return testsupport::ScenePlayer::FindNode(path) != nullptr; }
  // The rectangle the tutorial's hole is cut over, or null.
  static platform::RectTransform* HoleTarget() {
    platform::Node* mask = testsupport::ScenePlayer::FindNode("Canvas/Tutorial/Overlay/Mask");
    return mask != nullptr ? mask->GetComponent<platform::CutoutMask>()->FitTarget() : nullptr;
  }
  static platform::RectTransform* RectAt(const std::string& path) {
    platform::Node* node = testsupport::ScenePlayer::FindNode(path);
    return node != nullptr ? &platform::RectTransform::Of(*node) : nullptr;
  }

  // The journal's entries, in order, are found in it (other entries may lie between them).
  ::testing::AssertionResult Saw(const Journal& expected) const {
    size_t at = 0;
    for (const std::string& entry : journal)
      if (at < expected.size() && entry == expected[at]) ++at;
    if (at == expected.size()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing \"" << expected[at] << "\" (in order) in the journal:\n"
                                         << JournalText();
  }
  bool Noticed(const std::string& entry) const { return std::find(journal.begin(), journal.end(), entry) != journal.end(); }
  // Frames after entering the lobby at which an entry was first noticed; -1 if never.
  int FrameOf(const std::string& entry) const {
    auto found = seen.find(entry);
    return found != seen.end() ? found->second : -1;
  }
  std::string JournalText() const {
    std::ostringstream out;
    for (const std::string& entry : journal) out << "  " << entry << "\n";
    return out.str();
  }

  void EndGame() {
    player.reset();
    runtime.reset();  // every scene goes while the assets its components hold are still there
    platform::SceneManager::ClearRegistry();
  }

  platform::testing::TempDir dir;
  std::map<std::string, std::string> overrides;
  std::optional<platform::Runtime> runtime;
  std::optional<testsupport::ScenePlayer> player;
  Journal journal;

 private:
  void LoadAssets() {
    auto& assets = platform::AssetDatabase::Instance();
    assets.SetRoot(runtest::ShippedAssetsRoot());
    for (const auto& [id, text] : overrides) assets.AddMemoryAsset(id, text);
  }

  void StartGame() {
    platform::SceneManager::ClearRegistry();
    vorlen::scenes::RegisterScenes();
    // The main game scene is assembled elsewhere: a stand-in ready as soon as it is built.
    platform::SceneManager::Register(vorlen::scenes::MainGameSceneName, [](platform::Scene& scene) {
      scene.CreateRoot("MainGameStandIn");
      Tesk::Engine::SceneInitializer::AddToScene(scene).SetInitialize(true);
    });
    runtime.emplace(platform::RuntimeOptions{FrameSeconds, 7});
    runtime->AddHook(platform::FramePhase::Render, [this] { Observe(); });
    player.emplace(*runtime);
    state.clear();
    shownPage = -1;
  }


  void Note(const std::string& entry) {
    journal.push_back(entry);
    seen.emplace(entry, frame - enteredAt);
  }
  // One watched thing: notes `on` or `off` when it changes.
  void Track(const std::string& name, bool now, const std::string& on, const std::string& off) {
    auto found = state.find(name);
    if (found != state.end() && found->second == now) return;
    const bool first = found == state.end();
    state[name] = now;
    if (first && !now) return;
    if (!(now ? on : off).empty()) Note(now ? on : off);
  }

  void Observe() {
    ++frame;
    Track("new available", Shown(Paths::NewAvailable), "new items popup", "new items popup closed");
    Track("level up", Shown(Paths::LevelUp), "level-up popup", "level-up popup closed");
    Track("settings", Shown(Paths::Settings), "settings popup", "settings popup closed");
    // After the popups: input is freed in the frame the last popup closes.
    Track("cover", Shown(Paths::Cover), "input blocked", "input free");
    platform::Node* flight = testsupport::ScenePlayer::FindNode(Paths::Flight);
    Track("flight", flight != nullptr && flight->GetComponent<platform::Image>()->Enabled(), "new button flying",
          "new button landed");
    if (Vorlen::Lobby::LobbyStageScrollUI* carousel = Carousel()) {
      for (int i = 0; i < carousel->PageCount(); ++i) {
        const Vorlen::Lobby::LobbyStageUI* page = carousel->Page(i);
        const platform::Node* mark = page != nullptr ? page->_clearObject.Get() : nullptr;
        Track("mark" + std::to_string(i), mark != nullptr && mark->ActiveInHierarchy(),
              "clear stamp on page " + std::to_string(i), "");
      }
      if (carousel->SelectStageIndex() != shownPage) {
        shownPage = carousel->SelectStageIndex();
        Note("page " + std::to_string(shownPage));
      }
    }
    Track("mastery panel", Shown(Paths::MasteryPanel), "mastery panel", "");
    Track("battle panel", Shown(Paths::BattleView), "battle panel", "");
    Track("overlay", Shown(Paths::Overlay), "overlay", "overlay gone");
    Track("finger button", Shown(Paths::FingerButton), "finger on mastery button", "");
    Track("finger node", Shown(Paths::FingerNode), "finger on mastery node", "");
    Track("finger buy", Shown(Paths::FingerBuy), "finger on buy button", "");
    for (const auto& [key, label] : watchedKeys) {
      const std::string value = Store().HasKey(key) ? std::to_string(Store().GetInt(key, -999)) : "";
      auto found = keyValues.find(key);
      if (found != keyValues.end() && found->second == value) continue;
      const bool first = found == keyValues.end();
      keyValues[key] = value;
      if (first && value.empty()) continue;
      Note((label.empty() ? key : label) + (value.empty() ? " deleted" : "=" + value));
    }
  }

  int frame = 0;
  int enteredAt = 0;
  int shownPage = -1;
  std::map<std::string, bool> state;
  std::map<std::string, int> seen;
  std::map<std::string, std::string> keyValues;
  std::vector<std::pair<std::string, std::string>> watchedKeys{
      {Keys::MasteryButton, ""}, {Keys::Tutorial, ""}, {Keys::NewAvailable, ""}, {Keys::DisplayClear, ""}};
};

}  // namespace lobbyscene
