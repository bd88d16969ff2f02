#pragma once
// Reschedules the game's daily local notifications; the splash start-up calls
// RegisterLocalPushEvent once per start.
//
//   cancel everything scheduled before
//   for each entry, in list order:
//     title and text looked up once, in the language chosen now
//     for day i from 0 below _repeatedCount: send at today's Hour:Minute + i days on channel
//     "<ChannelId>_<i>"; times already past are skipped
//
// So texts follow a language change only from the next start, and a repeat count of 0 (or
// less) schedules nothing but still cancels everything.
#include <string>
#include <vector>

#include "Global/Notification/LocalPushData.h"
#include "platform/core/Component.h"

namespace Vorlen {

class LocalPushAgent : public platform::Component {
 public:
  // Scene data: days to schedule, today included, shared by every entry; and the entries.
  int _repeatedCount = 0;
  std::vector<LocalPushData> _localPushDataList;

  void RegisterLocalPushEvent();

  // "<channelId>_<dayIndex>".
  static std::string ChannelFor(const std::string& channelId, int dayIndex);
};

}  // namespace Vorlen
