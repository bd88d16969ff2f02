#pragma once
// Local notifications: channels, sending one notification for a fire time on a channel, and
// cancelling all of them, scheduled and shown.
//
// ILocalNotificationService is what the game calls; LocalNotificationService is the stand-in
// that runs here: it keeps the scheduled notifications in a list that tests read (and that the
// service journal records), and shows nothing.
#include <string>
#include <vector>

#include "platform/services/WallClock.h"

namespace platform {

enum class NotificationImportance { Low, Default, High };

struct NotificationChannel {
  std::string Id;
  std::string Name;
  std::string Description;
  NotificationImportance Importance = NotificationImportance::Default;
};

struct LocalNotification {
  std::string Title;
  std::string Text;
  std::string SmallIcon;
  std::string LargeIcon;
  LocalDateTime FireTime{};
  bool ShowInForeground = false;
};

struct ScheduledNotification {
  int Id = 0;
  std::string ChannelId;
  LocalNotification Notification;
};

class ILocalNotificationService {
 public:
  virtual ~ILocalNotificationService() = default;

  virtual bool HasChannel(const std::string& id) const = 0;
  // Registering a channel again replaces its name, description and importance.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules the notification; returns its id, or -1 (with a warning) when the channel is not
  // registered, since a device drops such a notification.
  virtual int SendNotification(const LocalNotification& notification, const std::string& channelId) = 0;
  virtual void CancelAllNotifications() = 0;
};

class LocalNotificationService final : public ILocalNotificationService {
 public:
  bool HasChannel(const std::string& id) const override;
  void RegisterChannel(const NotificationChannel& channel) override;
  int SendNotification(const LocalNotification& notification, const std::string& channelId) override;
  void CancelAllNotifications() override;

  // What is scheduled now, in the order it was sent.
  const std::vector<ScheduledNotification>& Scheduled() const { return _scheduled; }
  const std::vector<NotificationChannel>& Channels() const { return _channels; }
  int CancelAllCount() const { return _cancelAllCount; }

 private:
  std::vector<ScheduledNotification> _scheduled;
  std::vector<NotificationChannel> _channels;
  int _nextId = 1;
  int _cancelAllCount = 0;
};

}  // namespace platform
