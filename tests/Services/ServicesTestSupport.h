#pragma once
// Shared by the services' tests: a frame loop, fresh local services that answer only when told,
// a fixed wall clock, no secrets from the environment, and an asset database over memory files
// with every asset class of the game and the services registered.
#include <gtest/gtest.h>

#include <string>

#include "Core/RunTestSupport.h"
#include "Engine/Globals/GlobalSetting.h"
#include "Engine/Globals/ServiceAssets.h"
#include "StateChannels/GameEvent.h"
#include "platform/core/Runtime.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"

namespace servicestest {

class ServicesTest : public runtest::MemoryAssetsTest {
 protected:
  ServicesTest() {
    Tesk::Engine::Globals::RegisterServiceAssets();
    platform::Services::ResetForTests();
    platform::SecretSettings::ResetForTests();
    // Unset secrets of the machine running the tests must not leak into them either way.
    for (const char* name : {platform::SecretSettings::AttributionAppToken, platform::SecretSettings::AttributionAppSecret,
                             platform::SecretSettings::AdMediationSdkKey})
      platform::SecretSettings::SetForTests(name, "");
    platform::WallClock::FixLocalNow(platform::WallClock::Make(2024, 3, 10, 12, 0));
    devSetting = Add<Tesk::Engine::Globals::GlobalSetting>("Settings/Dev", R"({"type": "GlobalSetting", "isDev": true})");
    prodSetting = Add<Tesk::Engine::Globals::GlobalSetting>("Settings/Prod", R"({"type": "GlobalSetting", "isDev": false})");
  }
  ~ServicesTest() override {
    platform::WallClock::UseSystemClock();
    platform::SecretSettings::ResetForTests();
    platform::Services::ResetForTests();
  }

  Tesk::Tools::GameEvent* Event(const std::string& id) { return Add<Tesk::Tools::GameEvent>(id, R"({"type": "GameEvent"})"); }

  platform::LocalAnalyticsService& Analytics() { return *platform::Services::LocalAnalytics(); }
  platform::LocalAttributionSdk& Attribution() { return *platform::Services::LocalAttribution(); }
  platform::LocalAdMediationSdk& Ads() { return *platform::Services::LocalAdMediation(); }
  platform::LocalNotificationService& Notifications() { return *platform::Services::LocalNotifications(); }

  platform::Runtime runtime;
  const Tesk::Engine::Globals::GlobalSetting* devSetting = nullptr;
  const Tesk::Engine::Globals::GlobalSetting* prodSetting = nullptr;
};

}  // namespace servicestest
