#include "Global/Notification/LocalPushAgent.h"

#include "Global/Notification/VorlenLocalPush.h"
#include "Localization/LocalizationManager.h"

namespace Vorlen {
namespace {

// Without a localisation manager a key stands for its text, as a key missing from the table
// would.
std::string TextOf(const std::string& key) {
  if (auto* manager = Localization::LocalizationManager::Instance()) return manager->GetText(key);
  return key;
}

}  // namespace

std::string LocalPushAgent::ChannelFor(const std::string& channelId, int dayIndex) {
  return channelId + "_" + std::to_string(dayIndex);
}

void LocalPushAgent::RegisterLocalPushEvent() {
  VorlenLocalPush::CancelAllNotifications();
  for (const LocalPushData& data : _localPushDataList) {
    const std::string title = TextOf(data.TitleKey);
    const std::string text = TextOf(data.MessageKey);
    const platform::LocalDateTime base = data.GetDateTime();
    for (int i = 0; i < _repeatedCount; ++i)
      VorlenLocalPush::SendNotification(ChannelFor(data.ChannelId, i), title, text, base + std::chrono::days{i});
  }
}

}  // namespace Vorlen
