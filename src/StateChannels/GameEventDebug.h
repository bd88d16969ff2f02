#pragma once
// A typed event with a value saved in its asset, for the editor's debug raise: the base of the
// framework's typed event kinds (TypedGameEvents.h). The game's own event assets derive from
// GameEventBase<T> directly and have no debug value.
//
// File: {"type": "GameEventFloat", "debugValue": 0.5}; without "debugValue" the value is the
// zero value of T.
#include <nlohmann/json.hpp>

#include "StateChannels/ChannelValue.h"
#include "StateChannels/GameEventBase.h"
#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Tools {

template <class T>
class GameEventDebug : public GameEventBase<T>, public IGameEventDebug {
 public:
  // The typed raise with the saved debug value: untyped listeners, then typed ones with it.
  void RaiseEventWithDebugValue() override {
    const T value = _debugValue;
    this->RaiseEvent(value);
  }

  const T& DebugValue() const { return _debugValue; }
  void SetDebugValue(T value) { _debugValue = std::move(value); }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override {
    GameEventBase<T>::Load(ctx, data);
    if (const nlohmann::json* value = ctx.Find(data, "debugValue")) ChannelValue<T>::Read(ctx, *value, _debugValue);
  }
  void Save(nlohmann::json& data) const override { ChannelValue<T>::Write(_debugValue, data["debugValue"]); }

 protected:
  GameEventDebug() = default;

  bool IsKnownField(std::string_view field) const override {
    return field == "debugValue" || GameEventBase<T>::IsKnownField(field);
  }

 private:
  T _debugValue{};
};

}  // namespace Tesk::Tools
