#pragma once
// One configured daily notification: the base of its channel ids, the localisation keys of its
// title and text, and the local time of day it fires at.
#include <string>

#include "platform/services/WallClock.h"

namespace Vorlen {

struct LocalPushData {
  std::string ChannelId;
  std::string TitleKey;
  std::string MessageKey;
  int Hour = 0;
  int Minute = 0;

  // Today at Hour:Minute, local time. Values outside 0-23 and 0-59 carry over: hour 25 is
  // 01:00 of the next day.
  platform::LocalDateTime GetDateTime() const;
};

}  // namespace Vorlen
