#pragma once
// The game's thin layer over the device's local notifications.
//
// SendNotification does nothing for a time earlier than now (a time equal to now is still
// sent); otherwise it sends the title and text with the icons "icon_small" and "icon_large",
// not shown while the game is in the foreground, on the channel. A channel the device does not
// have yet is registered first, named after its id, since a device drops a notification sent
// on an unknown channel.
#include <string>

#include "platform/services/WallClock.h"

namespace Vorlen {

class VorlenLocalPush {
 public:
  static constexpr const char* SmallIcon = "icon_small";
  static constexpr const char* LargeIcon = "icon_large";

  static void SendNotification(const std::string& channelId, const std::string& title, const std::string& text,
                               platform::LocalDateTime time);
  static void CancelAllNotifications();
};

}  // namespace Vorlen
