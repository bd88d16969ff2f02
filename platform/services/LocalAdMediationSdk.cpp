/*
 * Records every SDK request in memory and in the service journal, then, in NextFrame mode, raises
 * the matching callback one frame later. Requests go through Record first, so even a refused show
 * leaves a trace, and then through AnswerLater, which drops the answer in OnRequest mode. The
 * ready sets link loading to showing: a load's answer adds the ad unit, and an accepted show
 * removes it. SetSdkKey has to come before InitializeSdk, which answers only when a key is held.
 */
#include "platform/services/LocalAdMediationSdk.h"

#include "platform/services/MainLoopPost.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/ServiceJournal.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

constexpr const char* kNetwork = "local";

AdEvent EventFor(const std::string& adUnitId) { return AdEvent{adUnitId, AdInfo{adUnitId, kNetwork, 0}}; }

}  // namespace

// The SDK must be owned by a shared_ptr, or the weak pointer is empty and no answer runs. Locking
// it keeps the SDK alive until the answer returns, even if a handler releases the last other
// owner.
template <class F>
void LocalAdMediationSdk::AnswerLater(F answer) {
  if (_answers != ServiceAnswers::NextFrame) return;
  std::weak_ptr<LocalAdMediationSdk> self = weak_from_this();
  PostToMainLoop([self, answer] {
    if (auto sdk = self.lock()) answer(*sdk);
  });
}

void LocalAdMediationSdk::Record(std::string operation, const std::string& adUnitId) {
  // The journal line is built before operation is moved from below. "ShowBanner" with unit "b1"
  // gives "ShowBanner b1"; an empty unit gives the operation alone.
  ServiceJournal::Write("ads", adUnitId.empty() ? operation : operation + " " + adUnitId);
  _calls.push_back({std::move(operation), adUnitId});
}

int LocalAdMediationSdk::CountOf(const std::string& operation) const {
  int count = 0;
  for (const Call& call : _calls) count += call.Operation == operation;
  return count;
}

void LocalAdMediationSdk::SetSdkKey(const std::string& key) {
  _sdkKey = key;
  // The masked key takes the ad unit's place, so neither Calls() nor the journal holds the clear
  // key.
  Record("SetSdkKey", SecretSettings::Mask(key));
}

void LocalAdMediationSdk::InitializeSdk(const std::vector<std::string>& adUnitIds) {
  Record("InitializeSdk", "");
  if (_sdkKey.empty()) {
    // A repeated attempt without a key finds _off already set and logs nothing more.
    if (!_off)
      Log::Info(std::string("LocalAdMediationSdk: off, no SDK key; set ") + SecretSettings::AdMediationSdkKey +
                " to turn ads on");
    _off = true;
    return;
  }
  _off = false;
  AnswerLater([](LocalAdMediationSdk& sdk) { sdk._callbacks.Initialized.OnNext(AdSdkConfiguration{true}); });
}

void LocalAdMediationSdk::CreateBanner(const std::string& adUnitId, BannerPosition position, Color background) {
  _bannerPosition = position;
  _bannerBackground = background;
  Record("CreateBanner", adUnitId);
  AnswerLater([adUnitId](LocalAdMediationSdk& sdk) { sdk._callbacks.BannerLoaded.OnNext(EventFor(adUnitId)); });
}

void LocalAdMediationSdk::ShowBanner(const std::string& adUnitId) {
  _bannersShown.insert(adUnitId);
  Record("ShowBanner", adUnitId);
}

void LocalAdMediationSdk::HideBanner(const std::string& adUnitId) {
  _bannersShown.erase(adUnitId);
  Record("HideBanner", adUnitId);
}

void LocalAdMediationSdk::StartBannerAutoRefresh(const std::string& adUnitId) { Record("StartBannerAutoRefresh", adUnitId); }

void LocalAdMediationSdk::LoadRewardedAd(const std::string& adUnitId) {
  Record("LoadRewardedAd", adUnitId);
  AnswerLater([adUnitId](LocalAdMediationSdk& sdk) {
    // Readiness starts with the answer, not the request, and is set before the event so a
    // RewardedLoaded handler can show the ad at once.
    sdk._rewardedReady.insert(adUnitId);
    sdk._callbacks.RewardedLoaded.OnNext(EventFor(adUnitId));
  });
}

void LocalAdMediationSdk::ShowRewardedAd(const std::string& adUnitId, const std::string&, const std::string&) {
  Record("ShowRewardedAd", adUnitId);
  if (!IsRewardedAdReady(adUnitId)) {
    Log::Warning("LocalAdMediationSdk: rewarded ad " + adUnitId + " shown while not ready");
    return;
  }
  // One load pays for one show: a second show in the same frame is already refused.
  _rewardedReady.erase(adUnitId);
  AnswerLater([adUnitId](LocalAdMediationSdk& sdk) {
    sdk._callbacks.RewardedDisplayed.OnNext(EventFor(adUnitId));
    sdk._callbacks.RewardedRevenuePaid.OnNext(EventFor(adUnitId));
    sdk._callbacks.RewardedHidden.OnNext(EventFor(adUnitId));
  });
}

void LocalAdMediationSdk::LoadInterstitial(const std::string& adUnitId) {
  Record("LoadInterstitial", adUnitId);
  AnswerLater([adUnitId](LocalAdMediationSdk& sdk) {
    sdk._interstitialReady.insert(adUnitId);
    sdk._callbacks.InterstitialLoaded.OnNext(EventFor(adUnitId));
  });
}

void LocalAdMediationSdk::ShowInterstitial(const std::string& adUnitId) {
  Record("ShowInterstitial", adUnitId);
  if (!IsInterstitialReady(adUnitId)) {
    Log::Warning("LocalAdMediationSdk: interstitial " + adUnitId + " shown while not ready");
    return;
  }
  _interstitialReady.erase(adUnitId);
  AnswerLater([adUnitId](LocalAdMediationSdk& sdk) {
    sdk._callbacks.InterstitialDisplayed.OnNext(EventFor(adUnitId));
    sdk._callbacks.InterstitialRevenuePaid.OnNext(EventFor(adUnitId));
    sdk._callbacks.InterstitialHidden.OnNext(EventFor(adUnitId));
  });
}

// Changes readiness only; no loaded event is raised, so a test raises that itself.
void LocalAdMediationSdk::SetRewardedReady(const std::string& adUnitId, bool ready) {
  if (ready) _rewardedReady.insert(adUnitId); else _rewardedReady.erase(adUnitId);
}

void LocalAdMediationSdk::SetInterstitialReady(const std::string& adUnitId, bool ready) {
  if (ready) _interstitialReady.insert(adUnitId); else _interstitialReady.erase(adUnitId);
}

}  // namespace platform
