#include "platform/services/Services.h"

#include <utility>

namespace platform {
namespace {

struct Installed {
  std::shared_ptr<IAnalyticsService> Analytics;
  std::shared_ptr<IAttributionSdk> Attribution;
  std::shared_ptr<IAdMediationSdk> AdMediation;
  std::shared_ptr<ILocalNotificationService> Notifications;
};

Installed Local(ServiceAnswers answers) {
  return {std::make_shared<LocalAnalyticsService>(answers), std::make_shared<LocalAttributionSdk>(answers),
          std::make_shared<LocalAdMediationSdk>(answers), std::make_shared<LocalNotificationService>()};
}

Installed& S() {
  static Installed installed = Local(ServiceAnswers::NextFrame);
  return installed;
}

}  // namespace

// The reference does not keep the service alive: after a setter or UseLocal replaces the object,
// fetch it again.
IAnalyticsService& Services::Analytics() { return *S().Analytics; }
IAttributionSdk& Services::Attribution() { return *S().Attribution; }
IAdMediationSdk& Services::AdMediation() { return *S().AdMediation; }
ILocalNotificationService& Services::Notifications() { return *S().Notifications; }

void Services::SetAnalytics(std::shared_ptr<IAnalyticsService> service) {
  if (service) S().Analytics = std::move(service);
}
void Services::SetAttribution(std::shared_ptr<IAttributionSdk> sdk) {
  if (sdk) S().Attribution = std::move(sdk);
}
void Services::SetAdMediation(std::shared_ptr<IAdMediationSdk> sdk) {
  if (sdk) S().AdMediation = std::move(sdk);
}
void Services::SetNotifications(std::shared_ptr<ILocalNotificationService> service) {
  if (service) S().Notifications = std::move(service);
}

void Services::UseLocal(ServiceAnswers answers) { S() = Local(answers); }

LocalAnalyticsService* Services::LocalAnalytics() { return dynamic_cast<LocalAnalyticsService*>(S().Analytics.get()); }
LocalAttributionSdk* Services::LocalAttribution() { return dynamic_cast<LocalAttributionSdk*>(S().Attribution.get()); }
LocalAdMediationSdk* Services::LocalAdMediation() { return dynamic_cast<LocalAdMediationSdk*>(S().AdMediation.get()); }
LocalNotificationService* Services::LocalNotifications() {
  return dynamic_cast<LocalNotificationService*>(S().Notifications.get());
}

}  // namespace platform
