/*
 * Gives the local calendar time and converts date parts to time points and time points to text. A
 * process-wide fixed value, when set, takes the place of the system clock; Today goes through
 * LocalNow, so it follows the same choice.
 */
#include "platform/services/WallClock.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace platform {
namespace {

std::optional<LocalDateTime>& Fixed() {
  static std::optional<LocalDateTime> fixed;
  return fixed;
}

LocalDateTime SystemLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) {
    // No time zone data: UTC is the best remaining guess of the local day.
    using namespace std::chrono;
    return LocalDateTime{floor<seconds>(system_clock::now()).time_since_epoch()};
  }
  // tm counts years from 1900 and months from 0: year 124 with month 2 is March 2024.
  return WallClock::Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec);
}

}  // namespace

LocalDateTime WallClock::LocalNow() { return Fixed() ? *Fixed() : SystemLocalNow(); }

// floor rounds down before 1970 too, where a truncating cast would give the following midnight.
LocalDateTime WallClock::Today() { return std::chrono::floor<std::chrono::days>(LocalNow()); }

void WallClock::FixLocalNow(LocalDateTime now) { Fixed() = now; }
void WallClock::UseSystemClock() { Fixed().reset(); }
bool WallClock::IsFixed() { return Fixed().has_value(); }

LocalDateTime WallClock::Make(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  // The first of the month, then whole days, so a day past the month's end carries over too.
  local_days first{std::chrono::year{year} / std::chrono::month{1} / 1};
  // Month 14 of 2024 is January plus 13 months, February 2025; day 0 of March 2024 is February 29.
  local_days monthStart{year_month_day{first} + months{month - 1}};
  return monthStart + days{day - 1} + hours{hour} + minutes{minute} + seconds{second};
}

std::string WallClock::Format(LocalDateTime time) {
  using namespace std::chrono;
  // Taking midnight off leaves 0 to 86399 seconds for the clock part: 72000 prints as 20:00:00.
  local_days day = floor<days>(time);
  year_month_day ymd{day};
  hh_mm_ss<seconds> clock{time - day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

}  // namespace platform
