#pragma once
// Shared by the unit view and agent tests: the battle fixture's two plain sides and recording
// views, agents of any kind spawned on real nodes, a game data asset with bought masteries, and
// an audio table over the silent backend that tells which clips started.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Audio/AudioController.h"
#include "Audio/AudioTableAsset.h"
#include "Core/Battle/BattleTestSupport.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/RunTestSupport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundManager.h"
#include "platform/store/KeyValueStore.h"

namespace unitstest {

using namespace battletest;
using Vorlen::AudioController;
using Vorlen::GameAssets::VorlenDataAsset;

class UnitsTest : public BattleTest {
 protected:
  UnitsTest() : db(std::filesystem::temp_directory_path() / "vorlen-units-tests-no-files") {
    runtest::RegisterAll();
    platform::KeyValueStore::UseInMemory();
    db.AddMemoryAsset("Audio/StopBgm", R"({"type": "GameEvent"})");
    db.AddMemoryAsset("Audio/Table", R"({"type": "AudioTableAsset", "stopBgmEvent": "Audio/StopBgm",
        "sfxItemClips": ["throw", "shield", "heal"], "sfxUnitClips": ["player_die", "monster_die", "hit", "win"]})");
    audioTable = db.Load<Vorlen::GameAssets::AudioTableAsset>("Audio/Table");
    sound = std::make_unique<platform::SoundManager>();
    audioTable->SetSoundManager(sound.get());
  }
  // What the spawned agents point at in this fixture (flags, sounds, data) goes before the
  // runtime of the base does: the agents are destroyed first.
  ~UnitsTest() override { DestroySpawned(); }

  // A fixture that derives from this one and hands its agents flags or data of its own calls
  // this in its destructor, before those go.
  void DestroySpawned() {
    for (const platform::Handle<platform::Node>& node : spawned)
      if (node) platform::Destroy(node.Get());
    spawned.clear();
    runtime.Step();
  }

  template <class Agent>
  struct Spawned {
    Agent* TheAgent;
    RecordingViews* Views;
    std::shared_ptr<Unit> TheUnit;
  };

  // An agent of kind Agent on a new node with recording views; `configure` sets its scene data
  // before it is initialised with the unit.
  template <class Agent, class Configure>
  Spawned<Agent> SpawnAs(std::shared_ptr<Unit> unit, bool enemySide, Configure&& configure) {
    Agent* agent = nullptr;
    RecordingViews* views = nullptr;
    platform::Instantiate(nullptr, enemySide ? "Monster" : "Ally", [&](platform::Node& node) {
      views = &node.AddComponent<RecordingViews>();
      agent = &node.AddComponent<Agent>();
      agent->_isBattleEnd = &battleEnd;
      agent->_unitView = views;
      agent->_unitEffectView = views;
      agent->_unitStatusUIView = views;
      configure(*agent);
    });
    spawned.emplace_back(&agent->GetNode());
    agent->Initialize(unit, &battle);
    (enemySide ? battle.EnemySide : battle.PlayerSide).push_back(agent);
    return {agent, views, std::move(unit)};
  }

  // A controller of this unit's sounds.
  AudioController& MakeAudio(platform::Node& node, std::string ownClip = {}) {
    auto& audio = node.CreateChild("Audio")->AddComponent<AudioController>();
    audio._audioTableAsset = audioTable;
    audio._audioType = AudioController::AudioType::SfxUnit;
    audio._selectedAudioClip = std::move(ownClip);
    return audio;
  }

  // The clips started so far, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    auto& backend = dynamic_cast<platform::NullAudioBackend&>(sound->Backend());
    for (const platform::AudioEvent& e : backend.EventsOf(platform::AudioEvent::Kind::Start)) clips.push_back(e.Clip);
    return clips;
  }

  // A game data asset in which one node of each given kind, of the given value, is bought.
  VorlenDataAsset& Masteries(const std::vector<std::pair<MasteryType, int>>& bought) {
    auto asset = std::make_unique<VorlenDataAsset>();
    VorlenDataAsset::MasteryLevelData row;
    for (auto [type, value] : bought) {
      VorlenDataAsset::MasteryData node;
      node.Type = type;
      node.Value = value;
      node.Unlock();
      row.Normal.push_back(std::move(node));
    }
    asset->Masteries.Add(1, std::move(row));
    gameData.push_back(std::move(asset));
    return *gameData.back();
  }

  std::vector<platform::Handle<platform::Node>> spawned;
  platform::AssetDatabase db;
  Vorlen::GameAssets::AudioTableAsset* audioTable = nullptr;
  std::unique_ptr<platform::SoundManager> sound;
  std::vector<std::unique_ptr<VorlenDataAsset>> gameData;
};

}  // namespace unitstest
