/*
 * Joins the shared event assets to handlers that fill a parameter set and pass it to CustomData.
 * The three battle handlers differ only in the event name and meet in SendPlayBattleInfo, while a
 * purchase has its own builder. Both builders refill the one _dictionary, so its content lasts
 * until the next of these events. OnEnable and OnDisable must name the same pairs of event and
 * method, or a listener would stay on its asset after disabling.
 */
#include "Analytics/VorlenAnalytics.h"

#include "StateChannels/Listener.h"

namespace Vorlen::Analytics {

using Tesk::Tools::Listener;

void VorlenAnalytics::OnEnable() {
  if (_sendBattleTryEvent != nullptr) _sendBattleTryEvent->AddListener(Listener<>::Of<&VorlenAnalytics::SendTryBattleEvent>(this));
  if (_sendBattleClearEvent != nullptr)
    _sendBattleClearEvent->AddListener(Listener<>::Of<&VorlenAnalytics::SendBattleClearEvent>(this));
  if (_sendBattleLoseEvent != nullptr)
    _sendBattleLoseEvent->AddListener(Listener<>::Of<&VorlenAnalytics::SendBattleLoseEvent>(this));
  if (_sendBuyItemInfo != nullptr)
    _sendBuyItemInfo->AddListener(Listener<std::string>::Of<&VorlenAnalytics::SendBuyItemInfo>(this));
}

void VorlenAnalytics::OnDisable() {
  // Removal goes through the current field, so the event fields must keep their values while the
  // component is enabled.
  if (_sendBattleTryEvent != nullptr)
    _sendBattleTryEvent->RemoveListener(Listener<>::Of<&VorlenAnalytics::SendTryBattleEvent>(this));
  if (_sendBattleClearEvent != nullptr)
    _sendBattleClearEvent->RemoveListener(Listener<>::Of<&VorlenAnalytics::SendBattleClearEvent>(this));
  if (_sendBattleLoseEvent != nullptr)
    _sendBattleLoseEvent->RemoveListener(Listener<>::Of<&VorlenAnalytics::SendBattleLoseEvent>(this));
  if (_sendBuyItemInfo != nullptr)
    _sendBuyItemInfo->RemoveListener(Listener<std::string>::Of<&VorlenAnalytics::SendBuyItemInfo>(this));
}

void VorlenAnalytics::SendTryBattleEvent() { SendPlayBattleInfo(BattleTryEventName); }
void VorlenAnalytics::SendBattleClearEvent() { SendPlayBattleInfo(BattleClearEventName); }
void VorlenAnalytics::SendBattleLoseEvent() { SendPlayBattleInfo(BattleLoseEventName); }

void VorlenAnalytics::SendPlayBattleInfo(const std::string& eventName) {
  // Both builders share the dictionary; without clearing, a battle event would carry the item_name
  // of an earlier purchase.
  _dictionary.Clear();
  // A scene without the run's variables reports 0, as an unset run would.
  _dictionary.Set("stage", _curStage != nullptr ? _curStage->Value() : 0);
  _dictionary.Set("floor", _curFloor != nullptr ? _curFloor->Value() : 0);
  CustomData(eventName, _dictionary);
}

void VorlenAnalytics::SendBuyItemInfo(const std::string& itemName) {
  _dictionary.Clear();
  _dictionary.Set("item_name", itemName);
  CustomData(BuyItemEventName, _dictionary);
}

// Passes the caller's parameters straight on, so LastParameters does not show an event sent this
// way.
void VorlenAnalytics::SendEvent(const std::string& eventName, const platform::AnalyticsParameters& eventParams) {
  CustomData(eventName, eventParams);
}

}  // namespace Vorlen::Analytics
