/*
 * Builds a fire time by adding durations to today's local date.
 */
#include "Global/Notification/LocalPushData.h"

namespace Vorlen {

platform::LocalDateTime LocalPushData::GetDateTime() const {
  return platform::WallClock::Today() + std::chrono::hours{Hour} + std::chrono::minutes{Minute};
}

}  // namespace Vorlen
