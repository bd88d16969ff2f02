// A battle's try reaches the local stand-ins of the services through the shared battle-try
// channel: the game's analytics sends "battle_try_info" with the stage and the floor of the
// battle, and the attribution manager tracks its "battle_try" token, one each per battle, both
// written to the service journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Analytics/VorlenAnalytics.h"
#include "Core/BattlePhase/BattlePhaseSupport.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Engine/Attribution/AttributionSetting.h"
#include "Engine/Globals/GlobalSetting.h"
#include "Engine/Globals/ServiceAssets.h"
#include "platform/core/World.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/Services.h"

namespace {

using namespace battlephasetest;

// Plays two battles in one run with both managers listening on the channel that the run raises,
// then checks the records of the local services and the journal file. Services, secrets and the
// journal are reached through static calls and outlive a test, so the constructor resets them and
// opens a new journal before the body runs, and the destructor closes and resets them again.
// Inside the test the order matters: the managers are wired, woken and initialised before the
// first battle begins.
class BattleTryServicesTest : public ::testing::Test {
 protected:
  BattleTryServicesTest() {
    Tesk::Engine::Globals::RegisterServiceAssets();
    platform::Services::ResetForTests();
    platform::SecretSettings::ResetForTests();
    // Overriding all three keeps the outcome independent of the machine's own secrets; the test
    // sets its app token directly on the manager.
    for (const char* name : {platform::SecretSettings::AttributionAppToken, platform::SecretSettings::AttributionAppSecret,
                             platform::SecretSettings::AdMediationSdkKey})
      platform::SecretSettings::SetForTests(name, "");
    // The file name is the same on every run, so a leftover is deleted first and lines found later
    // can only come from this test.
    std::filesystem::remove(journal);
    platform::ServiceJournal::Open(journal);
  }
  ~BattleTryServicesTest() override {
    // Closed before the removal, because some platforms refuse to delete a file that is still
    // open.
    platform::ServiceJournal::Close();
    std::filesystem::remove(journal);
    platform::SecretSettings::ResetForTests();
    platform::Services::ResetForTests();
  }

  // A file that cannot be opened gives an empty list, so the checks on its lines fail instead of
  // passing unnoticed.
  std::vector<std::string> JournalLines() const {
    std::vector<std::string> lines;
    std::ifstream in(journal);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static bool Contains(const std::vector<std::string>& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  const std::filesystem::path journal = std::filesystem::temp_directory_path() / "vorlen-battle-try-services.log";
};

TEST_F(BattleTryServicesTest, EachBattleTryReachesTheAnalyticsAndTheAttributionStandIns) {
  BattleWorld w;
  w.Monster("Rat", 10);
  w.Monster("Bat", 10);
  // One monster per floor, so the two battles differ in their floor number and their events can be
  // told apart.
  w.Floors({{"Rat"}, {"Bat"}});
  const auto* setting = w.Add<Tesk::Engine::Globals::GlobalSetting>("Settings/TestGlobal", R"({"type": "GlobalSetting", "isDev": true})");
  const auto* sandbox =
      w.Add<Tesk::Engine::AttributionSetting>("Settings/TestAttribution", R"({"type": "AttributionSetting", "environment": "Sandbox"})");
  w.Weapon("Sword", 100, 1);
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Sword"), 0);

  Tesk::Tools::GameEvent* battleTry = w.run->Parts().AnalyticsBattleTry;
  {
    // Holds back the waking of the new components until the scope ends, when all their fields are
    // assigned.
    platform::ActivationBatch batch;
    platform::Node* services = platform::Node::Create("Services");
    auto& analytics = services->AddComponent<Vorlen::Analytics::VorlenAnalytics>();
    analytics._globalSetting = setting;
    analytics._sendBattleTryEvent = battleTry;
    analytics._sendBattleClearEvent = w.db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleClear");
    analytics._sendBattleLoseEvent = w.db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleLose");
    analytics._sendBuyItemInfo = w.db.Load<Tesk::Tools::GameEventString>("Channels/AnalyticsBuyItem");
    // The event takes its stage and floor from these two variables, so they must be the ones the
    // run updates.
    analytics._curStage = w.db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentStage");
    analytics._curFloor = w.db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor");
    auto& attribution = services->AddComponent<Tesk::Engine::AttributionManager>();
    attribution._globalSetting = setting;
    // Both slots hold the same sandbox setting, so the choice between them cannot change the
    // environment.
    attribution.DevSetting = sandbox;
    attribution.ProdSetting = sandbox;
    attribution.APP_TOKEN = "apptoken1234";
    attribution._sendBattleTryEvent = battleTry;
    attribution._eventTokenDictionary.Add("battle_try", "btl001");
  }
  w.runtime->Step();
  // The local analytics answers only when told to. The frame before lets the manager wake and ask
  // for initialisation, and the frame after lets it act on the answer.
  platform::Services::LocalAnalytics()->CompleteInitialization();
  w.runtime->Step();

  for (int floor = 1; floor <= 2; ++floor) {
    SCOPED_TRACE("floor " + std::to_string(floor));
    w.EnterBattle();
    ASSERT_TRUE(w.StepUntilResult());
    // Leaving the won floor moves the run on, so the second pass enters floor 2.
    ASSERT_TRUE(w.run->LeaveBattle(*w.runtime));
  }

  const auto& events = platform::Services::LocalAnalytics()->Events();
  std::vector<std::string> tries;
  for (const auto& event : events)
    if (event.Name == "battle_try_info") tries.push_back(event.Parameters.ToJson());
  // Comparing the whole list checks count and order too: a second event for floor 1 would make
  // three entries and fail.
  EXPECT_EQ(tries, (std::vector<std::string>{R"({"stage":1,"floor":1})", R"({"stage":1,"floor":2})"}));
  std::vector<std::string> tokens;
  // Tokens are not filtered, so tracking anything besides the two battle tries fails as well.
  for (const auto& event : platform::Services::LocalAttribution()->TrackedEvents()) tokens.push_back(event.Token);
  EXPECT_EQ(tokens, (std::vector<std::string>{"btl001", "btl001"}));

  const std::vector<std::string> lines = JournalLines();
  EXPECT_TRUE(Contains(lines, R"([analytics] event battle_try_info {"stage":1,"floor":2})"));
  EXPECT_TRUE(Contains(lines, "[attribution] track btl001"));
}

}  // namespace
