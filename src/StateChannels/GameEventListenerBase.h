#pragma once
// Listener components: they join an event asset to a response bound in the scene, so a scene
// can react to an event without code of its own.
//
//   GameEventListenerBase<TResponse>          any event asset; every raise invokes the response
//   GameEventListenerBase<TType, TResponse>   a typed event asset (a variable of TType counts);
//                                             typed raises invoke the response with the payload
//
// A listener is registered exactly while its component is enabled. Enabling registers the
// component's own OnEventRaised on the asset that Event holds at that moment; a typed listener
// whose asset is a variable first hands on the variable's current value, once, so whatever it
// drives shows the present state at once.
//
// The listener remembers the asset it registered on and removes itself from that asset when it
// is disabled, even if Event was pointed elsewhere in between: removing from the new asset
// instead would leave the old one calling the component after it is destroyed.
//
// A response may disable its own listener or others during a raise: the event's walk
// (ListenerList.h) skips listeners removed before their turn and calls every other one once.
#include <utility>

#include "StateChannels/GameEventBase.h"
#include "StateChannels/IGameEventListener.h"
#include "StateChannels/Listener.h"
#include "StateChannels/VariableBase.h"
#include "platform/core/Component.h"

namespace Tesk::Tools {

template <class... Params>
class GameEventListenerBase;

template <class TResponse>
class GameEventListenerBase<TResponse> : public platform::Component, public IGameEventListener<> {
 public:
  // The event asset listened to: any event asset, typed events and variables included. Read
  // when the component is enabled.
  GameEventBase<>* Event = nullptr;
  // Invoked, without argument, on every raise of the asset (typed raises and variable changes
  // included).
  TResponse Response;

  void OnEventRaised() override { Response.Invoke(); }

  // The asset the listener is registered on, or null while it is not registered.
  GameEventBase<>* RegisteredEvent() const { return _registeredEvent; }

 protected:
  void OnEnable() override {
    if (Event == nullptr) return;
    _registeredEvent = Event;
    _registeredEvent->AddListener(Self());
  }

  void OnDisable() override {
    if (GameEventBase<>* registered = std::exchange(_registeredEvent, nullptr)) registered->RemoveListener(Self());
  }

 private:
  Listener<> Self() { return Listener<>::Of<&IGameEventListener<>::OnEventRaised>(this); }

  GameEventBase<>* _registeredEvent = nullptr;
};

template <class TType, class TResponse>
class GameEventListenerBase<TType, TResponse> : public platform::Component, public IGameEventListener<TType> {
 public:
  // The typed event asset listened to; a variable of TType (plain, run-time or stored)
  // qualifies. Read when the component is enabled.
  GameEventBase<TType>* Event = nullptr;
  // Invoked with the payload on every typed raise; an untyped raise of a plain typed event does
  // not reach it.
  TResponse Response;

  void OnEventRaised(const TType& value) override { Response.Invoke(value); }

  GameEventBase<TType>* RegisteredEvent() const { return _registeredEvent; }

 protected:
  void OnEnable() override {
    GameEventBase<TType>* event = Event;
    if (event == nullptr) return;
    _registeredEvent = event;
    if (auto* variable = dynamic_cast<VariableBase<TType>*>(event)) {
      const TType current = variable->Value();
      this->OnEventRaised(current);
      // The response may have disabled this listener (its OnDisable then cleared the
      // registration), or disabled and enabled it again (that OnEnable already registered).
      if (_registeredEvent != event) return;
    }
    event->AddListener(Self());
  }

  void OnDisable() override {
    if (GameEventBase<TType>* registered = std::exchange(_registeredEvent, nullptr)) registered->RemoveListener(Self());
  }

 private:
  Listener<TType> Self() {
    return Listener<TType>::template Of<&IGameEventListener<TType>::OnEventRaised>(this);
  }

  GameEventBase<TType>* _registeredEvent = nullptr;
};

}  // namespace Tesk::Tools
