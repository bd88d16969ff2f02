#pragma once
// The game's analytics component: it turns four game events into custom analytics events.
//
//   battle try    -> "battle_try_info"    {"stage": current stage, "floor": current floor}
//   battle clear  -> "battle_clear_info"  {"stage", "floor"}
//   battle lose   -> "battle_lose_info"   {"stage", "floor"}
//   item bought   -> "buy_item_info"      {"item_name": the event's text}
//
// The stage and floor are read when the event arrives, so a battle event reports the floor its
// battle is fought on. The gameplay never calls this component; it raises the shared event
// assets, which this component listens to while enabled. Being a ServiceAnalyticsManager, it
// also starts the analytics service, and events arriving before that has finished are dropped.
#include <string>

#include "Engine/Globals/ServiceAnalyticsManager.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/services/AnalyticsService.h"

namespace Vorlen::Analytics {

class VorlenAnalytics : public Tesk::Engine::Globals::ServiceAnalyticsManager {
 public:
  static constexpr const char* BattleTryEventName = "battle_try_info";
  static constexpr const char* BattleClearEventName = "battle_clear_info";
  static constexpr const char* BattleLoseEventName = "battle_lose_info";
  static constexpr const char* BuyItemEventName = "buy_item_info";

  // Scene data.
  Tesk::Tools::GameEvent* _sendBattleTryEvent = nullptr;
  Tesk::Tools::GameEvent* _sendBattleClearEvent = nullptr;
  Tesk::Tools::GameEvent* _sendBattleLoseEvent = nullptr;
  Tesk::Tools::GameEventString* _sendBuyItemInfo = nullptr;
  Tesk::Tools::RuntimeVariableInt* _curStage = nullptr;
  Tesk::Tools::RuntimeVariableInt* _curFloor = nullptr;

  void SendTryBattleEvent();
  void SendBattleClearEvent();
  void SendBattleLoseEvent();
  void SendBuyItemInfo(const std::string& itemName);
  void SendPlayBattleInfo(const std::string& eventName);
  void SendEvent(const std::string& eventName, const platform::AnalyticsParameters& eventParams);

  // The parameters of the last event built; cleared and refilled for every event.
  const platform::AnalyticsParameters& LastParameters() const { return _dictionary; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::AnalyticsParameters _dictionary;
};

}  // namespace Vorlen::Analytics
