#pragma once
// The ad-unit ids of one environment (the scene holds one for development and one for
// production), for each format on each phone platform:
//
//   {"type": "AdMediationSetting",
//    "androidBannerUnitId": "...", "iOSBannerUnitId": "...",
//    "androidRewardUnitId": "...", "iOSRewardUnitId": "...",
//    "androidInterstitialUnitId": "...", "iOSInterstitialUnitId": "..."}
//
// Every field is optional and empty by default.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "platform/assets/Asset.h"

namespace Tesk::Engine {

class AdMediationSetting : public platform::Asset {
 public:
  std::string _androidBannerUnitId;
  std::string _iOSBannerUnitId;
  std::string _androidRewardUnitId;
  std::string _iOSRewardUnitId;
  std::string _androidInterstitialUnitId;
  std::string _iOSInterstitialUnitId;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;
};

}  // namespace Tesk::Engine
