#pragma once
// The scene manager of the mobile-attribution SDK: it starts the SDK when its component wakes
// and reports a handful of game events to it by short keys, which a table maps to the SDK's
// event tokens.
//
//   "login"       TrackLogin(), from the splash start-up
//   "battle_try"  TrackBattleTry(), on every raise of the battle-try event
//   "ad_watched"  AdWatched(revenue, currency), for every ad revenue
//   "purchase"    TrackPurchase(revenue, currency, transactionId)
//   "fas"         TrackApplicationFocusOn(), where a scene binds it
// A key without a token in the table sends nothing.
//
// Init, when the component wakes: the development settings under a development global setting,
// else the production ones, chosen once; the SDK configured with the app token, the chosen
// environment and log level, deferred deep links, the SDK's own log routed to Log, the app
// secret and six callbacks that only write log lines; then started, the battle-try listener
// added, and IsInit set. The app token is a secret: APP_TOKEN when the scene sets one, else the
// VORLEN_ATTRIBUTION_APP_TOKEN environment variable. Without either the SDK is handed an empty
// token and stays off (a desktop's local stand-in says so once); IsInit then stays false and
// nothing is reported. The token is never logged in the clear.
//
// The battle-try listener lives from Init to the component's destruction (it is not removed
// while the component is merely disabled). The SDK's callbacks hold no pointer to the manager,
// so the SDK may call them after the manager is gone.
#include <optional>
#include <string>

#include "Engine/Attribution/AttributionSetting.h"
#include "Engine/Globals/GlobalSetting.h"
#include "StateChannels/GameEvent.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"
#include "platform/services/AttributionSdk.h"

namespace Tesk::Engine {

class AttributionManager : public Tesk::Tools::WeakBehaviourSingleton<AttributionManager> {
 public:
  static constexpr const char* Tag = "Attribution";
  static constexpr const char* SdkLogTag = "AttributionSdk";
  static constexpr const char* CallbackObjectName = "AttributionManager";

  // Scene data.
  const Globals::GlobalSetting* _globalSetting = nullptr;
  const AttributionSetting* ProdSetting = nullptr;
  const AttributionSetting* DevSetting = nullptr;
  std::string APP_TOKEN;
  Tesk::Tools::SerializeDictionary<std::string, std::string> _eventTokenDictionary;
  Tesk::Tools::GameEvent* _sendBattleTryEvent = nullptr;

  void Init();
  bool IsInit() const { return _isInit; }
  bool IsSandbox() const;
  // The settings chosen at Init; null before.
  const AttributionSetting* ChosenSetting() const { return _attributionSetting; }

  void TrackLogin();
  void TrackBattleTry();
  void TrackApplicationFocusOn();
  void TrackPurchase(double revenue, const std::string& currency, const std::string& transactionId);
  void AdWatched(double revenue, const std::string& currency);

  // An SDK event for the key's token, or nothing when the table has no token for it.
  std::optional<platform::AttributionEvent> CreateEvent(const std::string& strEventId) const;
  static std::string GetAdid();
  // "[tag] message" to the log.
  static void Log(const std::string& tag, const std::string& message);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Track(const std::optional<platform::AttributionEvent>& event);

  const AttributionSetting* _attributionSetting = nullptr;
  bool _isInit = false;
  bool _listening = false;
};

}  // namespace Tesk::Engine
