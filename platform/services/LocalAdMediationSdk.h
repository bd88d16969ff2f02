#pragma once
// The ad-mediation SDK as it runs here: no ad network, no pictures. It keeps every call in
// memory for tests ("CreateBanner <unit>", "LoadRewardedAd <unit>", ...), writes them to the
// service journal with the SDK key masked, and keeps which ads are ready.
//
// With ServiceAnswers::NextFrame it answers as a working device would, on the next frame:
// initialisation succeeds, a created banner and every requested ad load, and a shown rewarded
// or interstitial ad is displayed, pays no revenue and is hidden. With OnRequest nothing is
// answered by itself: tests raise the callbacks (Callbacks().BannerLoaded.OnNext(...)) and set
// readiness with SetRewardedReady / SetInterstitialReady.
//
// The SDK key is optional on a desktop: asked to initialise without one, the stand-in stays off.
// It says so once, as information, naming the setting that turns it on, and never answers the
// request, as an SDK that is not there would not.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/services/AdMediationSdk.h"
#include "platform/services/ServiceAnswers.h"

namespace platform {

class LocalAdMediationSdk final : public IAdMediationSdk, public std::enable_shared_from_this<LocalAdMediationSdk> {
 public:
  struct Call {
    std::string Operation;
    std::string AdUnitId;
    friend bool operator==(const Call&, const Call&) = default;
  };

  explicit LocalAdMediationSdk(ServiceAnswers answers = ServiceAnswers::OnRequest) : _answers(answers) {}

  AdMediationCallbacks& Callbacks() override { return _callbacks; }
  void SetSdkKey(const std::string& key) override;
  void InitializeSdk(const std::vector<std::string>& adUnitIds = {}) override;
  void CreateBanner(const std::string& adUnitId, BannerPosition position, Color background) override;
  void ShowBanner(const std::string& adUnitId) override;
  void HideBanner(const std::string& adUnitId) override;
  void StartBannerAutoRefresh(const std::string& adUnitId) override;
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override { return _rewardedReady.count(adUnitId) > 0; }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                      const std::string& customData = {}) override;
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override { return _interstitialReady.count(adUnitId) > 0; }
  void ShowInterstitial(const std::string& adUnitId) override;

  void SetRewardedReady(const std::string& adUnitId, bool ready);
  void SetInterstitialReady(const std::string& adUnitId, bool ready);

  const std::string& SdkKey() const { return _sdkKey; }
  // Asked to initialise without an SDK key: it answers nothing.
  bool IsOff() const { return _off; }
  const std::vector<Call>& Calls() const { return _calls; }
  int CountOf(const std::string& operation) const;
  // The banner's last CreateBanner position and colour.
  BannerPosition LastBannerPosition() const { return _bannerPosition; }
  Color LastBannerBackground() const { return _bannerBackground; }
  bool IsBannerShown(const std::string& adUnitId) const { return _bannersShown.count(adUnitId) > 0; }

 private:
  void Record(std::string operation, const std::string& adUnitId);
  // Runs `answer` on the next frame while this SDK is alive, in NextFrame mode only.
  template <class F>
  void AnswerLater(F answer);

  ServiceAnswers _answers;
  AdMediationCallbacks _callbacks;
  std::string _sdkKey;
  std::vector<Call> _calls;
  std::set<std::string> _rewardedReady;
  std::set<std::string> _interstitialReady;
  std::set<std::string> _bannersShown;
  BannerPosition _bannerPosition = BannerPosition::BottomCenter;
  Color _bannerBackground = Color::Clear();
  bool _off = false;
};

}  // namespace platform
