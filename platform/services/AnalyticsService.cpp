/*
 * Builds the data an analytics service is given: event parameters, which can be turned into a JSON
 * object, and options holding a checked environment name. ToJson walks the parameters in their
 * stored order and hands names to AppendJsonString and values to AppendJsonValue, which both
 * append to one output string. Parameter names stay unique because Set searches before it adds.
 */
#include "platform/services/AnalyticsService.h"

#include <cstdio>
#include <stdexcept>

namespace platform {
namespace {

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendJsonValue(std::string& out, const AnalyticsValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) {
    out += *b ? "true" : "false";
  } else if (const int* i = std::get_if<int>(&value)) {
    out += std::to_string(*i);
  } else if (const double* d = std::get_if<double>(&value)) {
    char text[32];
    // Seventeen significant digits let a finite double be read back exactly; 0.1 is written as
    // 0.10000000000000001.
    std::snprintf(text, sizeof text, "%.17g", *d);
    out += text;
  } else {
    AppendJsonString(out, std::get<std::string>(value));
  }
}

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

std::string_view AnalyticsStateName(AnalyticsState state) {
  switch (state) {
    case AnalyticsState::Uninitialized: return "Uninitialized";
    case AnalyticsState::Initializing: return "Initializing";
    case AnalyticsState::Initialized: return "Initialized";
  }
  return "Uninitialized";
}

void AnalyticsParameters::Set(std::string name, AnalyticsValue value) {
  for (auto& entry : _entries) {
    if (entry.first == name) {
      entry.second = std::move(value);
      return;
    }
  }
  _entries.emplace_back(std::move(name), std::move(value));
}

// The pointer refers into the vector, so a later Set that adds an entry, or a Clear, can leave it
// dangling.
const AnalyticsValue* AnalyticsParameters::Find(std::string_view name) const {
  for (const auto& entry : _entries)
    if (entry.first == name) return &entry.second;
  return nullptr;
}

std::string AnalyticsParameters::ToJson() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [name, value] : _entries) {
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, name);
    out += ':';
    AppendJsonValue(out, value);
  }
  out += '}';
  return out;
}

AnalyticsOptions& AnalyticsOptions::SetEnvironmentName(std::string name) {
  if (name.empty() || name.size() > 64)
    throw std::invalid_argument("analytics environment name must be 1 to 64 characters, got " +
                                std::to_string(name.size()));
  for (char c : name)
    if (!IsNameCharacter(c))
      throw std::invalid_argument("analytics environment name '" + name +
                                  "' may hold only letters, digits, '-' and '_'");
  // Assigned only after both checks, so a rejected name leaves the earlier one in place.
  _environmentName = std::move(name);
  return *this;
}

}  // namespace platform
