#pragma once
// What an event asset calls on a listener component.
//
//   IGameEventListener<>     OnEventRaised(): every raise of the asset
//   IGameEventListener<T>    OnEventRaised(value): the typed raises, with the payload
//   IGameEventListenerDebug  OnEventRaisedWithDebugValue(): the editor's debug control
namespace Tesk::Tools {

template <class T = void>
class IGameEventListener;

template <>
class IGameEventListener<void> {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised() = 0;
};

template <class T>
class IGameEventListener {
 public:
  virtual ~IGameEventListener() = default;
  virtual void OnEventRaised(const T& value) = 0;
};

class IGameEventListenerDebug {
 public:
  virtual ~IGameEventListenerDebug() = default;
  virtual void OnEventRaisedWithDebugValue() = 0;
};

}  // namespace Tesk::Tools
