#pragma once
// Secrets the services need (SDK keys, app tokens, app secrets) come from the environment of
// the process, never from files in the repository, and are never written out in the clear:
// Mask turns one into a text that shows only enough to tell two apart.
//
//   VORLEN_ATTRIBUTION_APP_TOKEN    the attribution SDK's app token
//   VORLEN_ATTRIBUTION_APP_SECRET   the attribution app secret: "id,info1,info2,info3,info4"
//   VORLEN_AD_MEDIATION_SDK_KEY     the ad-mediation SDK key
//
// Tests set values with SetForTests, which win over the environment until ResetForTests.
// Main thread only.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SecretSettings {
 public:
  static constexpr const char* AttributionAppToken = "VORLEN_ATTRIBUTION_APP_TOKEN";
  static constexpr const char* AttributionAppSecret = "VORLEN_ATTRIBUTION_APP_SECRET";
  static constexpr const char* AdMediationSdkKey = "VORLEN_AD_MEDIATION_SDK_KEY";

  // The value, or nothing when it is unset or empty.
  static std::optional<std::string> Get(std::string_view name);

  static void SetForTests(std::string name, std::string value);
  static void ResetForTests();

  // "****" followed by the last two characters for a secret of eight characters or more,
  // "****" alone for a shorter one, "(none)" for an empty one.
  static std::string Mask(std::string_view secret);
};

}  // namespace platform
