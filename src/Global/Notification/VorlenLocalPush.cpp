/*
 * Passes local notifications to the device's notification service, dropping those already past and
 * registering channels on demand.
 */
#include "Global/Notification/VorlenLocalPush.h"

#include "platform/services/Services.h"

namespace Vorlen {

void VorlenLocalPush::SendNotification(const std::string& channelId, const std::string& title, const std::string& text,
                                       platform::LocalDateTime time) {
  // Returns before the channel check, so a skipped day registers no channel.
  if (time < platform::WallClock::LocalNow()) return;
  auto& notifications = platform::Services::Notifications();
  // Each new id is registered on its first send; later sends find the channel and reuse it.
  if (!notifications.HasChannel(channelId))
    notifications.RegisterChannel({channelId, channelId, "", platform::NotificationImportance::Default});
  platform::LocalNotification notification;
  notification.Title = title;
  notification.Text = text;
  notification.SmallIcon = SmallIcon;
  notification.LargeIcon = LargeIcon;
  notification.FireTime = time;
  notification.ShowInForeground = false;
  notifications.SendNotification(notification, channelId);
}

void VorlenLocalPush::CancelAllNotifications() { platform::Services::Notifications().CancelAllNotifications(); }

}  // namespace Vorlen
