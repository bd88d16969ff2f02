#pragma once
// The ad-mediation SDK: an SDK key and initialisation, a banner per ad unit (create at a
// screen position with a background colour, show, hide, automatic refresh), rewarded and
// interstitial ads (load, readiness, show), and the per-format callbacks.
//
// Callbacks are Subjects: a subscriber keeps the Subscription while it wants to hear them and
// drops it to stop. They are delivered on the main loop.
#include <string>
#include <string_view>
#include <vector>

#include "platform/util/Math.h"
#include "platform/util/Subject.h"

namespace platform {

struct AdInfo {
  std::string AdUnitId;
  std::string NetworkName;
  // What showing the ad earned, in US dollars.
  double Revenue = 0;
};

struct AdErrorInfo {
  int Code = 0;
  std::string Message;
};

struct AdSdkConfiguration {
  bool IsSuccessfullyInitialized = false;
};

// A callback about one ad: its unit and what the SDK knows of it.
struct AdEvent {
  std::string AdUnitId;
  AdInfo Info;
};

struct AdErrorEvent {
  std::string AdUnitId;
  AdErrorInfo Error;
};

struct AdDisplayErrorEvent {
  std::string AdUnitId;
  AdErrorInfo Error;
  AdInfo Info;
};

struct AdRewardEvent {
  std::string AdUnitId;
  std::string RewardLabel;
  int RewardAmount = 0;
  AdInfo Info;
};

enum class BannerPosition { TopCenter, BottomCenter };

// The SDK's callbacks, by format.
struct AdMediationCallbacks {
  Subject<AdSdkConfiguration> Initialized;

  Subject<AdEvent> RewardedLoaded;
  Subject<AdErrorEvent> RewardedLoadFailed;
  Subject<AdEvent> RewardedDisplayed;
  Subject<AdEvent> RewardedClicked;
  Subject<AdEvent> RewardedRevenuePaid;
  Subject<AdEvent> RewardedHidden;
  Subject<AdDisplayErrorEvent> RewardedDisplayFailed;
  Subject<AdRewardEvent> RewardedReceivedReward;

  Subject<AdEvent> BannerLoaded;
  Subject<AdErrorEvent> BannerLoadFailed;
  Subject<AdEvent> BannerClicked;
  Subject<AdEvent> BannerRevenuePaid;
  Subject<AdEvent> BannerExpanded;
  Subject<AdEvent> BannerCollapsed;

  Subject<AdEvent> InterstitialLoaded;
  Subject<AdErrorEvent> InterstitialLoadFailed;
  Subject<AdEvent> InterstitialDisplayed;
  Subject<AdEvent> InterstitialClicked;
  Subject<AdEvent> InterstitialHidden;
  Subject<AdDisplayErrorEvent> InterstitialDisplayFailed;
  Subject<AdEvent> InterstitialRevenuePaid;
};

class IAdMediationSdk {
 public:
  virtual ~IAdMediationSdk() = default;

  virtual AdMediationCallbacks& Callbacks() = 0;

  // The key is a secret: never logged in the clear.
  virtual void SetSdkKey(const std::string& key) = 0;
  // Asks for initialisation; Callbacks().Initialized answers. `adUnitIds` may name units to
  // prepare up front.
  virtual void InitializeSdk(const std::vector<std::string>& adUnitIds = {}) = 0;

  virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, Color background) = 0;
  virtual void ShowBanner(const std::string& adUnitId) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
  virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;

  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                              const std::string& customData = {}) = 0;

  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId) = 0;
};

}  // namespace platform
