/*
 * Keeps notification channels and scheduled notifications in two lists; an entry stays scheduled
 * after its fire time passes, until everything is cancelled. A channel must be registered before
 * SendNotification accepts it, and cancelling leaves the channels alone.
 */
#include "platform/services/LocalNotificationService.h"

#include "platform/services/ServiceJournal.h"
#include "platform/util/Log.h"

namespace platform {

bool LocalNotificationService::HasChannel(const std::string& id) const {
  for (const auto& channel : _channels)
    if (channel.Id == id) return true;
  return false;
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  for (auto& present : _channels) {
    if (present.Id == channel.Id) {
      // Replaced in place, so ids stay unique and the channel keeps its position; the journal gets
      // a line only for a new channel.
      present = channel;
      return;
    }
  }
  _channels.push_back(channel);
  ServiceJournal::Write("notifications", "channel " + channel.Id);
}

int LocalNotificationService::SendNotification(const LocalNotification& notification, const std::string& channelId) {
  if (!HasChannel(channelId)) {
    Log::Warning("LocalNotificationService: channel '" + channelId + "' is not registered; notification '" +
                 notification.Title + "' dropped");
    return -1;
  }
  // Taken only after the channel check, so a dropped notification uses no id. After ids 1 and 2
  // and a cancel, the next is 3.
  int id = _nextId++;
  _scheduled.push_back({id, channelId, notification});
  ServiceJournal::Write("notifications", "schedule " + WallClock::Format(notification.FireTime) + " on " + channelId +
                                             ": " + notification.Title);
  return id;
}

void LocalNotificationService::CancelAllNotifications() {
  _scheduled.clear();
  ++_cancelAllCount;
  ServiceJournal::Write("notifications", "cancel all");
}

}  // namespace platform
