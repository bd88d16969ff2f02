#pragma once
// The analytics service the game reports to: initialisation with options, its state, starting
// data collection, and custom events with named parameters.
//
// State: Uninitialized -> Initialize -> Initializing -> (answer on the main loop) -> Initialized,
// or back to Uninitialized with LastInitializationError() telling why. The state belongs to the
// process, not to a scene: a manager that starts later finds the service as it was left.
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

enum class AnalyticsState { Uninitialized, Initializing, Initialized };

std::string_view AnalyticsStateName(AnalyticsState state);

// One parameter value of a custom event.
using AnalyticsValue = std::variant<bool, int, double, std::string>;

// The named parameters of one custom event, in the order they were added.
class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  // Adds the parameter, or replaces the value of one already present in its place.
  void Set(std::string name, AnalyticsValue value);
  void Clear() { _entries.clear(); }
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  const AnalyticsValue* Find(std::string_view name) const;

  std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
  std::vector<Entry>::const_iterator end() const { return _entries.end(); }

  // {"stage":1,"floor":2}: a JSON object in parameter order.
  std::string ToJson() const;

  friend bool operator==(const AnalyticsParameters&, const AnalyticsParameters&) = default;

 private:
  std::vector<Entry> _entries;
};

class AnalyticsOptions {
 public:
  // Throws std::invalid_argument unless the name is 1 to 64 characters of letters, digits, '-'
  // and '_' (the service files events under it).
  AnalyticsOptions& SetEnvironmentName(std::string name);
  const std::string& EnvironmentName() const { return _environmentName; }

 private:
  std::string _environmentName;
};

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;

  virtual AnalyticsState State() const = 0;
  // Why the last initialisation failed; empty after a success or before any attempt.
  virtual const std::string& LastInitializationError() const = 0;
  // Begins initialisation; the answer comes on the main loop. Throws std::logic_error when the
  // service is not Uninitialized.
  virtual void Initialize(const AnalyticsOptions& options) = 0;
  virtual void StartDataCollection() = 0;
  virtual void RecordEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace platform
