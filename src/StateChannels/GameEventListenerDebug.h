#pragma once
// A typed listener with a value saved in the scene, which the editor's debug control hands to
// the response as if the event had been raised with it. Nothing at run time calls it.
#include "StateChannels/GameEventListenerBase.h"
#include "StateChannels/IGameEventListener.h"

namespace Tesk::Tools {

template <class TType, class TResponse>
class GameEventListenerDebug : public GameEventListenerBase<TType, TResponse>, public IGameEventListenerDebug {
 public:
  // The argument of a debug invocation; the zero value of TType unless the scene sets one.
  TType DebugValue{};

  // Invokes the response with DebugValue directly, not through OnEventRaised.
  void OnEventRaisedWithDebugValue() override {
    const TType value = DebugValue;
    this->Response.Invoke(value);
  }
};

}  // namespace Tesk::Tools
