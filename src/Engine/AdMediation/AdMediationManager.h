#pragma once
// The scene manager of the ad-mediation SDK. It registers for the SDK's callbacks while
// enabled and asks for initialisation; once the SDK reports success it puts up a banner at the
// bottom of the screen on an opaque black background and preloads one rewarded and one
// interstitial ad, and keeps them loaded (reloading after each is hidden or fails to show). The
// revenue of every ad shown goes to the attribution manager as "ad_watched" in US dollars.
//
// Status: Uninitialized until the SDK reports success, then Initialized for good. A failed
// initialisation leaves it Uninitialized, so the next enable asks again. A load that fails is
// not retried.
//
// The SDK key is a secret: _sdkKey when the scene sets one, else the VORLEN_AD_MEDIATION_SDK_KEY
// environment variable; it is never logged. Nothing in the game shows a rewarded or an
// interstitial ad yet, so only the banner appears; the operations are ready for it.
#include <string>
#include <vector>

#include "Engine/AdMediation/AdMediationSetting.h"
#include "Engine/Globals/GlobalSetting.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/util/Subscription.h"

namespace Tesk::Engine {

class AdMediationManager : public Tesk::Tools::WeakBehaviourSingleton<AdMediationManager> {
 public:
  enum class InitializationStatus { Uninitialized = 0, Initialized = 1 };

  static constexpr const char* RevenueCurrency = "USD";

  // Scene data.
  const Globals::GlobalSetting* _globalSetting = nullptr;
  const AdMediationSetting* _devSetting = nullptr;
  const AdMediationSetting* _prodSetting = nullptr;
  std::string _sdkKey;

  // Copied from the chosen settings at initialisation.
  std::string _androidBannerUnitId;
  std::string _iOSBannerUnitId;
  std::string _androidRewardUnitId;
  std::string _iOSRewardUnitId;
  std::string _androidInterstitialUnitId;
  std::string _iOSInterstitialUnitId;

  // The user id is not used.
  void Initialize(const std::string& userId);
  void InitializeBannerAds();
  void InitializeRewardedAds();
  void InitializeInterstitialAds();
  void LoadRewardedAd();
  void LoadInterstitial();
  bool CanShowRewardedAd() const;
  bool ShowRewardedAd();
  bool ShowInterstitialAd();
  void ShowBannerAd();
  void HideBannerAd();

  bool IsInitialized() const { return _initializationStatus == InitializationStatus::Initialized; }
  bool IsBannerReady() const { return _isBannerReady; }
  bool IsRewardedReady() const { return _isRewardedReady; }
  bool IsInterstitialReady() const { return _isInterstitialReady; }

  // Each format's id for the phone platform the game runs on: the iOS ids on an iPhone, the
  // Android ids anywhere else.
  const std::string& BannerUnitId() const;
  const std::string& RewardUnitId() const;
  const std::string& InterstitialUnitId() const;
  static bool RunsOnIPhone();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnInitialized(const platform::AdSdkConfiguration& configuration);
  static void ReportRevenue(const platform::AdInfo& info);

  InitializationStatus _initializationStatus = InitializationStatus::Uninitialized;
  bool _isBannerReady = false;
  bool _isRewardedReady = false;
  bool _isInterstitialReady = false;
  std::vector<platform::Subscription> _callbacks;
};

}  // namespace Tesk::Engine
