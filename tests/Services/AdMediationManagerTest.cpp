// The ad-mediation manager: callbacks registered while enabled, initialisation asked on every
// enable until the SDK reports success, the banner and preloads that follow it, reloads after
// hidden or failed ads, and every revenue reported once to attribution in US dollars.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/AdMediation/AdMediationManager.h"
#include "Engine/AdMediation/AdMediationSetting.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Services/ServicesTestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/util/Log.h"

namespace {

using platform::AdErrorEvent;
using platform::AdEvent;
using platform::LocalAdMediationSdk;
using platform::LogCapture;
using platform::LogLevel;
using Tesk::Engine::AdMediationManager;
using Tesk::Engine::AdMediationSetting;

// Holds two settings whose unit ids differ by prefix, so a test can tell from an id which one the
// manager took. The production one gives Android ids only, enough for these tests because they do
// not run as an iPhone.
class AdMediationManagerTest : public servicestest::ServicesTest {
 protected:
  AdMediationManagerTest() {
    dev = Add<AdMediationSetting>("Settings/AdsDev", R"({"type": "AdMediationSetting",
        "androidBannerUnitId": "dev-banner", "iOSBannerUnitId": "dev-banner-ios",
        "androidRewardUnitId": "dev-reward", "iOSRewardUnitId": "dev-reward-ios",
        "androidInterstitialUnitId": "dev-inter", "iOSInterstitialUnitId": "dev-inter-ios"})");
    prod = Add<AdMediationSetting>("Settings/AdsProd", R"({"type": "AdMediationSetting",
        "androidBannerUnitId": "prod-banner", "androidRewardUnitId": "prod-reward",
        "androidInterstitialUnitId": "prod-inter"})");
  }

  // Adds the component inside an open batch and assigns its fields before the batch closes. The
  // manager is enabled as the batch ends on return, so it already sees its key and settings, and
  // the caller gets a manager that has asked the SDK to initialise.
  AdMediationManager& Make(const Tesk::Engine::Globals::GlobalSetting* setting) {
    platform::ActivationBatch batch;
    auto& manager = platform::Node::Create("Ads")->AddComponent<AdMediationManager>();
    manager._globalSetting = setting;
    manager._devSetting = dev;
    manager._prodSetting = prod;
    manager._sdkKey = "sdk-key-0123456789";
    return manager;
  }

  // Raises the SDK's answer by hand. When this returns, the banner creation and both preloads are
  // already in the call log, so a test that counts loads has to allow for them.
  AdMediationManager& MakeInitialized() {
    AdMediationManager& manager = Make(prodSetting);
    Ads().Callbacks().Initialized.OnNext({true});
    return manager;
  }

  // An attribution manager that sends "ad_watched".
  void AddAttribution() {
    // The batch delays waking until the token is in the table. Call order matters to the tests:
    // revenue raised before this method runs finds no attribution manager.
    platform::ActivationBatch batch;
    auto& attribution = platform::Node::Create("Attribution")->AddComponent<Tesk::Engine::AttributionManager>();
    attribution._globalSetting = prodSetting;
    attribution.ProdSetting =
        Add<Tesk::Engine::AttributionSetting>("Settings/AttributionProd", R"({"type": "AttributionSetting"})");
    attribution.APP_TOKEN = "apptoken1234";
    attribution._eventTokenDictionary.Add("ad_watched", "adw001");
  }

  // Puts the unit id both on the event and in its payment details; only the unit and the amount
  // differ between calls.
  static AdEvent Paid(const std::string& unit, double revenue) { return AdEvent{unit, {unit, "net", revenue}}; }

  const AdMediationSetting* dev = nullptr;
  const AdMediationSetting* prod = nullptr;
};

TEST_F(AdMediationManagerTest, EnablingRegistersTheCallbacksAndAsksForInitialisation) {
  // The capture has to be open before the manager is made, because the key is handed to the SDK
  // while the manager is being enabled.
  LogCapture log;
  AdMediationManager& manager = Make(devSetting);
  EXPECT_EQ(Ads().Callbacks().Initialized.SubscriberCount(), 1);
  EXPECT_EQ(Ads().Callbacks().InterstitialRevenuePaid.SubscriberCount(), 1);
  EXPECT_EQ(Ads().SdkKey(), "sdk-key-0123456789");
  EXPECT_EQ(Ads().CountOf("InitializeSdk"), 1);
  EXPECT_FALSE(log.Contains("sdk-key-0123456789"));
  // The ids are copied from the chosen setting into the manager's own fields, here from the
  // development one.
  EXPECT_EQ(manager._androidBannerUnitId, "dev-banner");
  EXPECT_EQ(manager._iOSRewardUnitId, "dev-reward-ios");

  // Disabling must drop the subscriptions. If they stayed, enabling again would leave two on each
  // callback and a single payment would be reported twice.
  manager.SetEnabled(false);
  EXPECT_EQ(Ads().Callbacks().Initialized.SubscriberCount(), 0);
  EXPECT_EQ(Ads().Callbacks().BannerLoaded.SubscriberCount(), 0);
  manager.SetEnabled(true);  // no answer yet: asks again
  EXPECT_EQ(Ads().CountOf("InitializeSdk"), 2);
  EXPECT_EQ(Ads().Callbacks().Initialized.SubscriberCount(), 1);

  // The success is remembered by the manager across a disable, so the request count stays at 2
  // below while the subscriber count returns to 1.
  Ads().Callbacks().Initialized.OnNext({true});
  EXPECT_TRUE(manager.IsInitialized());
  manager.SetEnabled(false);
  manager.SetEnabled(true);  // initialised: only the callbacks again
  EXPECT_EQ(Ads().CountOf("InitializeSdk"), 2);
  EXPECT_EQ(Ads().Callbacks().Initialized.SubscriberCount(), 1);
}

TEST_F(AdMediationManagerTest, SuccessPutsUpTheBannerAndPreloadsFailureWaitsForTheNextEnable) {
  LogCapture log;
  AdMediationManager& manager = Make(prodSetting);
  // A failure leaves the manager subscribed, which is why the success raised further down reaches
  // it without another enable.
  Ads().Callbacks().Initialized.OnNext({false});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Initialization failed"));
  EXPECT_FALSE(manager.IsInitialized());
  EXPECT_EQ(Ads().CountOf("CreateBanner"), 0);

  Ads().Callbacks().Initialized.OnNext({true});
  EXPECT_TRUE(manager.IsInitialized());
  // Takes the last three calls, so the earlier initialisation request does not matter. The
  // comparison fixes the order too: banner, rewarded, interstitial.
  std::vector<LocalAdMediationSdk::Call> after(Ads().Calls().end() - 3, Ads().Calls().end());
  EXPECT_EQ(after, (std::vector<LocalAdMediationSdk::Call>{
                       {"CreateBanner", "prod-banner"}, {"LoadRewardedAd", "prod-reward"}, {"LoadInterstitial", "prod-inter"}}));
  EXPECT_EQ(Ads().LastBannerPosition(), platform::BannerPosition::BottomCenter);
  EXPECT_EQ(Ads().LastBannerBackground(), platform::Color::Black());
  EXPECT_FALSE(AdMediationManager::RunsOnIPhone());
}

TEST_F(AdMediationManagerTest, ALoadedBannerIsShownAtOnceAndAFailedOneChangesNothing) {
  AdMediationManager& manager = MakeInitialized();
  // A failed load neither shows nor hides anything, and the banner stays not ready.
  Ads().Callbacks().BannerLoadFailed.OnNext(AdErrorEvent{"prod-banner", {204, "no fill"}});
  EXPECT_EQ(Ads().CountOf("ShowBanner"), 0);
  EXPECT_EQ(Ads().CountOf("HideBanner"), 0);
  // Asking for a banner that is not ready stops in the manager; the SDK gets no call.
  manager.ShowBannerAd();
  EXPECT_EQ(Ads().CountOf("ShowBanner"), 0) << "not ready";

  // The loaded event alone sets the ready flag, starts the refresh and shows the banner. The
  // ShowBannerAd call made earlier is not needed for it.
  Ads().Callbacks().BannerLoaded.OnNext(AdEvent{"prod-banner", {}});
  EXPECT_TRUE(manager.IsBannerReady());
  EXPECT_EQ(Ads().CountOf("StartBannerAutoRefresh"), 1);
  EXPECT_TRUE(Ads().IsBannerShown("prod-banner"));
  manager.HideBannerAd();
  EXPECT_FALSE(Ads().IsBannerShown("prod-banner"));
}

TEST_F(AdMediationManagerTest, RewardedAndInterstitialAdsReloadAfterHiddenOrFailedDisplayOnly) {
  // One row per callback. Raise is a plain function pointer, so the lambdas in the table can
  // capture nothing and get the callbacks as an argument.
  struct Case {
    const char* Name;
    void (*Raise)(platform::AdMediationCallbacks&);
    const char* Operation;
    int Reloads;
  };
  // An ad that was hidden or failed to display is replaced at once. A failed load is not retried
  // here, since an immediate retry could repeat endlessly while loads keep failing.
  const Case cases[] = {
      {"rewarded hidden", [](auto& c) { c.RewardedHidden.OnNext(AdEvent{"prod-reward", {}}); }, "LoadRewardedAd", 1},
      {"rewarded display failed",
       [](auto& c) { c.RewardedDisplayFailed.OnNext({"prod-reward", {-1, "x"}, {}}); }, "LoadRewardedAd", 1},
      {"rewarded load failed", [](auto& c) { c.RewardedLoadFailed.OnNext({"prod-reward", {-2, "x"}}); }, "LoadRewardedAd", 0},
      {"interstitial hidden", [](auto& c) { c.InterstitialHidden.OnNext(AdEvent{"prod-inter", {}}); }, "LoadInterstitial", 1},
      {"interstitial display failed",
       [](auto& c) { c.InterstitialDisplayFailed.OnNext({"prod-inter", {-1, "x"}, {}}); }, "LoadInterstitial", 1},
      {"interstitial load failed",
       [](auto& c) { c.InterstitialLoadFailed.OnNext({"prod-inter", {-2, "x"}}); }, "LoadInterstitial", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Starts each row with fresh services, so calls logged by the previous row are not counted.
    platform::Services::ResetForTests();
    AdMediationManager& manager = MakeInitialized();
    // The preload has already asked once, so only the difference counts: for a hidden rewarded ad
    // the count goes from 1 to 2, a difference of 1.
    int before = Ads().CountOf(c.Operation);
    c.Raise(Ads().Callbacks());
    EXPECT_EQ(Ads().CountOf(c.Operation) - before, c.Reloads);
    // The old manager must be gone before the next row makes its own; the step lets the
    // destruction finish.
    platform::Destroy(&manager.GetNode());
    runtime.Step();
  }
}

TEST_F(AdMediationManagerTest, ShowingNeedsBothTheLoadedFlagAndTheSdksReadiness) {
  AdMediationManager& manager = MakeInitialized();
  EXPECT_FALSE(manager.ShowRewardedAd());
  EXPECT_FALSE(manager.ShowInterstitialAd());

  // Readiness in the SDK without the loaded event is not enough.
  Ads().SetRewardedReady("prod-reward", true);
  EXPECT_FALSE(manager.CanShowRewardedAd()) << "the SDK has not reported it loaded";
  Ads().Callbacks().RewardedLoaded.OnNext(AdEvent{"prod-reward", {}});
  Ads().Callbacks().InterstitialLoaded.OnNext(AdEvent{"prod-inter", {}});
  EXPECT_TRUE(manager.CanShowRewardedAd());
  // Now the reverse: both loaded events have arrived, but the SDK is ready for neither ad.
  Ads().SetRewardedReady("prod-reward", false);
  EXPECT_FALSE(manager.ShowRewardedAd());
  EXPECT_FALSE(manager.ShowInterstitialAd());

  // Only the readiness is restored, with no new loaded event, so the refused attempts above must
  // have left the loaded flags set.
  Ads().SetRewardedReady("prod-reward", true);
  Ads().SetInterstitialReady("prod-inter", true);
  EXPECT_TRUE(manager.ShowRewardedAd());
  EXPECT_TRUE(manager.ShowInterstitialAd());
  // Each show method was called three times, but the two refusals never reached the SDK.
  EXPECT_EQ(Ads().CountOf("ShowRewardedAd"), 1);
  EXPECT_EQ(Ads().CountOf("ShowInterstitial"), 1);

  int loads = Ads().CountOf("LoadRewardedAd");
  manager.LoadRewardedAd();  // the shown ad is used up: loaded again
  EXPECT_EQ(Ads().CountOf("LoadRewardedAd"), ++loads);
  // No new RewardedLoaded event follows the show; the load is skipped as soon as the SDK says it
  // is ready.
  Ads().SetRewardedReady("prod-reward", true);
  manager.LoadRewardedAd();  // already loaded: not asked again
  EXPECT_EQ(Ads().CountOf("LoadRewardedAd"), loads);
}

TEST_F(AdMediationManagerTest, EveryRevenueIsReportedOnceInDollarsWhenAttributionIsPresent) {
  MakeInitialized();
  Ads().Callbacks().BannerRevenuePaid.OnNext(Paid("prod-banner", 0.5));  // no attribution manager: skipped
  AddAttribution();
  Ads().Callbacks().BannerRevenuePaid.OnNext(Paid("prod-banner", 0.001));
  Ads().Callbacks().RewardedRevenuePaid.OnNext(Paid("prod-reward", 0.02));
  Ads().Callbacks().InterstitialRevenuePaid.OnNext(Paid("prod-inter", 0.3));

  const auto& events = Attribution().TrackedEvents();
  // Three and not four: the 0.5 raised earlier was dropped, not kept until attribution appeared.
  // The assertion also guards the indexing below.
  ASSERT_EQ(events.size(), 3u);
  const double revenues[] = {0.001, 0.02, 0.3};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(events[i].Token, "adw001");
    EXPECT_EQ(events[i].Currency, "USD");
    // A missing revenue becomes -1, which matches no expected amount and so fails the check.
    EXPECT_DOUBLE_EQ(events[i].Revenue.value_or(-1), revenues[i]);
  }
}

TEST_F(AdMediationManagerTest, WithAnsweringServicesTheBannerIsUpWithinTwoFrames) {
  // Must come before the manager is made, as enabling it sends the first request.
  platform::Services::UseLocal(platform::ServiceAnswers::NextFrame);
  AdMediationManager& manager = Make(devSetting);
  runtime.Step();  // initialisation succeeds; the banner and ads are requested
  EXPECT_TRUE(manager.IsInitialized());
  runtime.Step();  // they load
  EXPECT_TRUE(Ads().IsBannerShown("dev-banner"));
  EXPECT_TRUE(manager.CanShowRewardedAd());
  EXPECT_TRUE(manager.IsInterstitialReady());

  AddAttribution();
  EXPECT_TRUE(manager.ShowRewardedAd());
  // Hiding happens in this frame and asks for a new ad, whose answer comes a frame later; hence
  // the second step before the ad can be shown again.
  runtime.Step();  // displayed, paid, hidden; reloaded after hiding
  EXPECT_EQ(Attribution().TrackedEvents().size(), 1u);
  runtime.Step();
  EXPECT_TRUE(manager.CanShowRewardedAd());
}

TEST_F(AdMediationManagerTest, TheSdkKeyComesFromTheEnvironmentWhenTheSceneHasNone) {
  platform::SecretSettings::SetForTests(platform::SecretSettings::AdMediationSdkKey, "env-sdk-key-abcdef");
  LogCapture log;
  {
    platform::ActivationBatch batch;
    auto& manager = platform::Node::Create("Ads")->AddComponent<AdMediationManager>();
    // Neither the key nor the development setting is assigned; with the production setting chosen,
    // the missing one is not an error.
    manager._globalSetting = prodSetting;
    manager._prodSetting = prod;
  }
  EXPECT_EQ(Ads().SdkKey(), "env-sdk-key-abcdef");
  EXPECT_FALSE(log.Contains("env-sdk-key-abcdef"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
