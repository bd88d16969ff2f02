/*
 * Loads and saves the ad unit ids through one table that pairs each JSON name with its member, so
 * that both directions use the same names. A new id needs a member and a table row, and no change
 * to either method.
 */
#include "Engine/AdMediation/AdMediationSetting.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <utility>

#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Engine {
namespace {

// The file's field names, each with its member.
constexpr std::pair<std::string_view, std::string AdMediationSetting::*> Fields[] = {
    {"androidBannerUnitId", &AdMediationSetting::_androidBannerUnitId},
    {"iOSBannerUnitId", &AdMediationSetting::_iOSBannerUnitId},
    {"androidRewardUnitId", &AdMediationSetting::_androidRewardUnitId},
    {"iOSRewardUnitId", &AdMediationSetting::_iOSRewardUnitId},
    {"androidInterstitialUnitId", &AdMediationSetting::_androidInterstitialUnitId},
    {"iOSInterstitialUnitId", &AdMediationSetting::_iOSInterstitialUnitId},
};

}  // namespace

void AdMediationSetting::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  for (auto it = data.begin(); it != data.end(); ++it) {
    // "type" belongs to the asset format and is not in the table, so it has to be let through
    // separately.
    bool known = it.key() == "type";
    for (const auto& [name, member] : Fields) known = known || name == it.key();
    // Without this check a misspelt name would go unnoticed and its id would just stay empty.
    if (!known) ctx.FailField(data, it.key(), "unknown field of an AdMediationSetting");
  }
  // Each member is assigned even when its field is absent, so loading again keeps no earlier id.
  for (const auto& [name, member] : Fields) this->*member = ctx.String(data, name, "");
}

void AdMediationSetting::Save(nlohmann::json& data) const {
  for (const auto& [name, member] : Fields) data[std::string(name)] = this->*member;
}

}  // namespace Tesk::Engine
