/*
 * Looks up named settings, first in a process-wide override map and then in the environment, and
 * shortens secrets for display.
 */
#include "platform/services/SecretSettings.h"

#include <cstdlib>
#include <map>

namespace platform {
namespace {

std::map<std::string, std::string, std::less<>>& Overrides() {
  static std::map<std::string, std::string, std::less<>> overrides;
  return overrides;
}

}  // namespace

std::optional<std::string> SecretSettings::Get(std::string_view name) {
  if (auto it = Overrides().find(name); it != Overrides().end()) {
    // An empty override reads as unset and hides the environment's value, so a test can stand for
    // a missing secret.
    if (it->second.empty()) return std::nullopt;
    return it->second;
  }
  // getenv needs a zero-terminated name, which a string_view does not promise, hence the temporary
  // string.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

void SecretSettings::SetForTests(std::string name, std::string value) { Overrides()[std::move(name)] = std::move(value); }

void SecretSettings::ResetForTests() { Overrides().clear(); }

std::string SecretSettings::Mask(std::string_view secret) {
  if (secret.empty()) return "(none)";
  if (secret.size() < 8) return "****";
  return "****" + std::string(secret.substr(secret.size() - 2));
}

}  // namespace platform
