// The one switch between the services' development and production configurations: the shipped
// setting follows the build (this test build is a development one), a setting file may still
// decide, and no setting at all means development, in every manager that reads it.
#include <gtest/gtest.h>

#include "Engine/AdMediation/AdMediationManager.h"
#include "Engine/AdMediation/AdMediationSetting.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Engine/Attribution/AttributionSetting.h"
#include "Engine/Globals/ServiceAnalyticsManager.h"
#include "Engine/Globals/GlobalSetting.h"
#include "ServicesTestSupport.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"

namespace {

using Tesk::Engine::Globals::GlobalSetting;

// Checks the switch first on the settings themselves and then through the managers that depend on
// it. The first test compares the build's default with a shipped file and with files held in
// memory; the second wakes three managers that were given no global setting and looks at the
// configuration each one took up. The inherited fixture supplies the explicit development and
// production settings, the frame loop and the local services.
class GlobalSettingTest : public servicestest::ServicesTest {};

TEST_F(GlobalSettingTest, TheShippedSettingFollowsTheBuildAndAFileMayDecide) {
  EXPECT_TRUE(GlobalSetting::BuildIsDev()) << "test builds run the development configuration";
  // A database of its own, rooted at the shipped assets, keeps the fixture's memory files out of
  // this lookup.
  platform::AssetDatabase shipped(runtest::ShippedAssetsRoot());
  const auto* setting = shipped.Load<GlobalSetting>("Settings/GlobalSetting");
  EXPECT_TRUE(setting->IsDev());
  EXPECT_EQ(setting->Environment(), "development");

  // With no "isDev" key the setting falls back to the build's value.
  const auto* follows = Add<GlobalSetting>("Settings/Follows", R"({"type": "GlobalSetting"})");
  EXPECT_EQ(follows->IsDev(), GlobalSetting::BuildIsDev());
  // This is the case that proves a file can decide: the build says development, yet "isDev": false
  // gives production.
  EXPECT_FALSE(prodSetting->IsDev());
  EXPECT_EQ(prodSetting->Environment(), "production");
  EXPECT_TRUE(devSetting->IsDev());
}

TEST_F(GlobalSettingTest, WithoutASettingEveryManagerRunsDevelopment) {
  EXPECT_TRUE(Tesk::Engine::Globals::IsDev(nullptr));
  EXPECT_EQ(Tesk::Engine::Globals::Environment(nullptr), "development");
  EXPECT_EQ(Tesk::Engine::Globals::Environment(prodSetting), "production");

  // Declared outside the batch's scope because the managers are inspected only after it has ended
  // and they have woken.
  Tesk::Engine::AdMediationManager* ads = nullptr;
  Tesk::Engine::AttributionManager* attribution = nullptr;
  const auto* attributionDev = Add<Tesk::Engine::AttributionSetting>("Settings/AttributionDev", R"({"type": "AttributionSetting"})");
  {
    platform::ActivationBatch batch;
    platform::Node* root = platform::Node::Create("Services");
    ads = &root->CreateChild("Ads")->AddComponent<Tesk::Engine::AdMediationManager>();
    // The two banner ids differ so that the id the manager ends up with shows which setting it
    // read. Its _globalSetting is left unassigned, as it is for the other two managers.
    ads->_devSetting = Add<Tesk::Engine::AdMediationSetting>(
        "Settings/AdsDev", R"({"type": "AdMediationSetting", "androidBannerUnitId": "dev-banner"})");
    ads->_prodSetting = Add<Tesk::Engine::AdMediationSetting>(
        "Settings/AdsProd", R"({"type": "AdMediationSetting", "androidBannerUnitId": "prod-banner"})");
    attribution = &root->CreateChild("Attribution")->AddComponent<Tesk::Engine::AttributionManager>();
    attribution->DevSetting = attributionDev;
    attribution->ProdSetting = Add<Tesk::Engine::AttributionSetting>("Settings/AttributionProd", R"({"type": "AttributionSetting"})");
    attribution->APP_TOKEN = "apptoken1234";
    root->CreateChild("Analytics")->AddComponent<Tesk::Engine::Globals::ServiceAnalyticsManager>();
  }
  runtime.Step();
  EXPECT_EQ(ads->_androidBannerUnitId, "dev-banner");
  // The two attribution files have identical contents, so only comparing addresses can show which
  // was chosen.
  EXPECT_EQ(attribution->ChosenSetting(), attributionDev);
  // Stops the test if no request was made, since front() on an empty list is undefined.
  ASSERT_EQ(Analytics().InitializeRequests().size(), 1u);
  EXPECT_EQ(Analytics().InitializeRequests().front().EnvironmentName(), "development");
}

}  // namespace
