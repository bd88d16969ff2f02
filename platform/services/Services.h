#pragma once
// Where the game finds the device's services: analytics, attribution, ad mediation and local
// notifications. Each is one process-wide object that outlives scenes, as a device SDK does.
//
// Until something else is installed, each is its local stand-in answering on the next frame
// (ServiceAnswers::NextFrame), so a desktop run behaves like a device with working services.
// Tests call ResetForTests, which installs fresh stand-ins that answer only when told, and
// read or drive them through the Local...() accessors.
#include <memory>

#include "platform/services/AdMediationSdk.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/LocalAdMediationSdk.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalAttributionSdk.h"
#include "platform/services/LocalNotificationService.h"
#include "platform/services/ServiceAnswers.h"

namespace platform {

class Services {
 public:
  static IAnalyticsService& Analytics();
  static IAttributionSdk& Attribution();
  static IAdMediationSdk& AdMediation();
  static ILocalNotificationService& Notifications();

  static void SetAnalytics(std::shared_ptr<IAnalyticsService> service);
  static void SetAttribution(std::shared_ptr<IAttributionSdk> sdk);
  static void SetAdMediation(std::shared_ptr<IAdMediationSdk> sdk);
  static void SetNotifications(std::shared_ptr<ILocalNotificationService> service);

  // Installs fresh local stand-ins for all four, answering as `answers` says.
  static void UseLocal(ServiceAnswers answers);
  // Fresh local stand-ins answering only when told.
  static void ResetForTests() { UseLocal(ServiceAnswers::OnRequest); }

  // The installed stand-ins; null when another implementation is installed.
  static LocalAnalyticsService* LocalAnalytics();
  static LocalAttributionSdk* LocalAttribution();
  static LocalAdMediationSdk* LocalAdMediation();
  static LocalNotificationService* LocalNotifications();
};

}  // namespace platform
