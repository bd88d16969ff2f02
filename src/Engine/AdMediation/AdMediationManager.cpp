/*
 * Drives the ad-mediation SDK through its callbacks. Enabling subscribes the handlers, then asks
 * for initialisation; the SDK's success report creates the banner and requests the first rewarded
 * and interstitial ads. Later callbacks update one readiness flag per format, request the next
 * full-screen ad when one closes or fails to display, and pass paid revenue to the attribution
 * manager. The show methods check those flags before calling the SDK, so they depend on the
 * subscriptions being in place when loads finish.
 */
#include "Engine/AdMediation/AdMediationManager.h"

#include "Engine/Attribution/AttributionManager.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/Services.h"
#include "platform/util/Log.h"

namespace Tesk::Engine {
namespace {

using platform::AdDisplayErrorEvent;
using platform::AdErrorEvent;
using platform::AdEvent;
using platform::AdRewardEvent;

void Info(const std::string& text) { platform::Log::Info("[AdMediation] " + text); }
void Error(const std::string& text) { platform::Log::Error("[AdMediation] " + text); }

}  // namespace

bool AdMediationManager::RunsOnIPhone() {
  // The platforms this build runs on (AppServices' RuntimePlatform) are Android and desktop
  // Linux; none is an iPhone.
  return false;
}

const std::string& AdMediationManager::BannerUnitId() const {
  return RunsOnIPhone() ? _iOSBannerUnitId : _androidBannerUnitId;
}
const std::string& AdMediationManager::RewardUnitId() const {
  return RunsOnIPhone() ? _iOSRewardUnitId : _androidRewardUnitId;
}
const std::string& AdMediationManager::InterstitialUnitId() const {
  return RunsOnIPhone() ? _iOSInterstitialUnitId : _androidInterstitialUnitId;
}

void AdMediationManager::OnEnable() {
  platform::AdMediationCallbacks& sdk = platform::Services::AdMediation().Callbacks();
  // Dropping earlier subscriptions first keeps a repeated enable from handling each callback
  // twice.
  _callbacks.clear();
  // One slot for each subscription below: 1 for initialisation, 8 rewarded, 6 banner and 7
  // interstitial.
  _callbacks.reserve(22);
  auto add = [this](platform::Subscription subscription) { _callbacks.push_back(std::move(subscription)); };

  add(sdk.Initialized.Subscribe([this](const platform::AdSdkConfiguration& c) { OnInitialized(c); }));

  add(sdk.RewardedLoaded.Subscribe([this](const AdEvent& e) {
    Info("Rewarded ad loaded: " + e.AdUnitId);
    _isRewardedReady = true;
  }));
  add(sdk.RewardedLoadFailed.Subscribe([this](const AdErrorEvent& e) {
    Error("Rewarded ad failed to load, error code " + std::to_string(e.Error.Code));
    _isRewardedReady = false;
  }));
  add(sdk.RewardedDisplayed.Subscribe([](const AdEvent& e) { Info("Rewarded ad displayed: " + e.AdUnitId); }));
  add(sdk.RewardedClicked.Subscribe([](const AdEvent& e) { Info("Rewarded ad clicked: " + e.AdUnitId); }));
  add(sdk.RewardedRevenuePaid.Subscribe([](const AdEvent& e) {
    ReportRevenue(e.Info);
    Info("Rewarded ad revenue paid: " + std::to_string(e.Info.Revenue));
  }));
  // Closing the ad requests the next one. _isRewardedReady is left as it was, so until a new load
  // reports, CanShowRewardedAd() and ShowRewardedAd() rely on the SDK's own readiness answer.
  add(sdk.RewardedHidden.Subscribe([this](const AdEvent& e) {
    Info("Rewarded ad hidden: " + e.AdUnitId);
    LoadRewardedAd();
  }));
  add(sdk.RewardedDisplayFailed.Subscribe([this](const AdDisplayErrorEvent& e) {
    Error("Rewarded ad failed to display, error code " + std::to_string(e.Error.Code));
    LoadRewardedAd();
  }));
  add(sdk.RewardedReceivedReward.Subscribe([](const AdRewardEvent& e) { Info("Rewarded ad reward received: " + e.AdUnitId); }));

  add(sdk.BannerLoaded.Subscribe([this](const AdEvent& e) {
    // Set before ShowBannerAd() below, which does nothing while the flag is false.
    _isBannerReady = true;
    platform::Services::AdMediation().StartBannerAutoRefresh(e.AdUnitId);
    ShowBannerAd();
  }));
  add(sdk.BannerLoadFailed.Subscribe([this](const AdErrorEvent&) { _isBannerReady = false; }));
  add(sdk.BannerClicked.Subscribe([](const AdEvent&) {}));
  add(sdk.BannerRevenuePaid.Subscribe([](const AdEvent& e) { ReportRevenue(e.Info); }));
  add(sdk.BannerExpanded.Subscribe([](const AdEvent&) {}));
  add(sdk.BannerCollapsed.Subscribe([](const AdEvent&) {}));

  add(sdk.InterstitialLoaded.Subscribe([this](const AdEvent&) { _isInterstitialReady = true; }));
  add(sdk.InterstitialLoadFailed.Subscribe([this](const AdErrorEvent&) { _isInterstitialReady = false; }));
  add(sdk.InterstitialDisplayed.Subscribe([](const AdEvent&) {}));
  add(sdk.InterstitialClicked.Subscribe([](const AdEvent&) {}));
  add(sdk.InterstitialHidden.Subscribe([this](const AdEvent&) { LoadInterstitial(); }));
  add(sdk.InterstitialDisplayFailed.Subscribe([this](const AdDisplayErrorEvent&) { LoadInterstitial(); }));
  add(sdk.InterstitialRevenuePaid.Subscribe([](const AdEvent& e) { ReportRevenue(e.Info); }));

  // Comes last so that the handlers are subscribed before the SDK is asked to start. On an enable
  // after a successful start it returns at once.
  Initialize({});
}

// Only the subscriptions go; the status, the readiness flags and the ad unit ids carry over to the
// next enable.
void AdMediationManager::OnDisable() { _callbacks.clear(); }

void AdMediationManager::Initialize(const std::string&) {
  if (IsInitialized()) return;
  Info("Initializing the ad-mediation SDK");
  const AdMediationSetting* setting = Globals::IsDev(_globalSetting) ? _devSetting : _prodSetting;
  // The ids are copied before InitializeSdk() because OnInitialized() uses them for the banner and
  // both loads. With no setting asset the SDK is still started, with whatever ids the fields hold.
  if (setting != nullptr) {
    _androidBannerUnitId = setting->_androidBannerUnitId;
    _iOSBannerUnitId = setting->_iOSBannerUnitId;
    _androidRewardUnitId = setting->_androidRewardUnitId;
    _iOSRewardUnitId = setting->_iOSRewardUnitId;
    _androidInterstitialUnitId = setting->_androidInterstitialUnitId;
    _iOSInterstitialUnitId = setting->_iOSInterstitialUnitId;
  } else {
    Error("no ad-mediation setting for this environment; the ad units stay as they are");
  }
  std::string key = _sdkKey;
  if (key.empty()) key = platform::SecretSettings::Get(platform::SecretSettings::AdMediationSdkKey).value_or("");
  auto& sdk = platform::Services::AdMediation();
  sdk.SetSdkKey(key);
  sdk.InitializeSdk();
  Info("Initialization requested");
}

void AdMediationManager::OnInitialized(const platform::AdSdkConfiguration& configuration) {
  if (!configuration.IsSuccessfullyInitialized) {
    Error("Initialization failed");
    return;
  }
  Info("Initialization succeeded");
  // This only creates the banner; the BannerLoaded handler shows it once a load has succeeded.
  platform::Services::AdMediation().CreateBanner(BannerUnitId(), platform::BannerPosition::BottomCenter,
                                                 platform::Color::Black());
  LoadRewardedAd();
  LoadInterstitial();
  // Set last, so IsInitialized() turns true only after the banner and both loads have been
  // requested.
  _initializationStatus = InitializationStatus::Initialized;
}

void AdMediationManager::InitializeBannerAds() {
  platform::Services::AdMediation().CreateBanner(BannerUnitId(), platform::BannerPosition::BottomCenter,
                                                 platform::Color::Black());
}

void AdMediationManager::InitializeRewardedAds() { LoadRewardedAd(); }
void AdMediationManager::InitializeInterstitialAds() { LoadInterstitial(); }

void AdMediationManager::LoadRewardedAd() {
  auto& sdk = platform::Services::AdMediation();
  // An ad that is still loaded makes a new request needless, so this call then leaves the
  // readiness flag untouched.
  if (sdk.IsRewardedAdReady(RewardUnitId())) {
    Info("Rewarded ad already loaded");
    return;
  }
  Info("Loading a rewarded ad");
  sdk.LoadRewardedAd(RewardUnitId());
}

void AdMediationManager::LoadInterstitial() { platform::Services::AdMediation().LoadInterstitial(InterstitialUnitId()); }

void AdMediationManager::ShowBannerAd() {
  // A call before the banner has loaded is not remembered; the BannerLoaded handler shows the
  // banner itself.
  if (_isBannerReady) platform::Services::AdMediation().ShowBanner(BannerUnitId());
}

void AdMediationManager::HideBannerAd() { platform::Services::AdMediation().HideBanner(BannerUnitId()); }

bool AdMediationManager::CanShowRewardedAd() const {
  return _isRewardedReady && platform::Services::AdMediation().IsRewardedAdReady(RewardUnitId());
}

// True means the SDK was asked to show the ad, not that it appeared or that a reward was earned;
// those are reported through the callbacks.
bool AdMediationManager::ShowRewardedAd() {
  if (!_isRewardedReady) return false;
  auto& sdk = platform::Services::AdMediation();
  if (!sdk.IsRewardedAdReady(RewardUnitId())) {
    Info("Rewarded ad not ready");
    return false;
  }
  Info("Showing a rewarded ad");
  sdk.ShowRewardedAd(RewardUnitId());
  return true;
}

bool AdMediationManager::ShowInterstitialAd() {
  auto& sdk = platform::Services::AdMediation();
  // The flag is tested first, so the SDK is not asked before a load has been reported. Showing an
  // ad does not clear the flag, hence the second test.
  if (!_isInterstitialReady || !sdk.IsInterstitialReady(InterstitialUnitId())) return false;
  sdk.ShowInterstitial(InterstitialUnitId());
  return true;
}

void AdMediationManager::ReportRevenue(const platform::AdInfo& info) {
  // Without an attribution manager the revenue is dropped, not kept for later.
  if (AttributionManager* attribution = AttributionManager::Instance())
    attribution->AdWatched(info.Revenue, RevenueCurrency);
}

}  // namespace Tesk::Engine
