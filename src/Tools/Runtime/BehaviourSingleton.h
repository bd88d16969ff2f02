#pragma once
// A scene component that exists once per process: Instance() finds it in the loaded scenes, or
// creates it on a new node named "(Singleton) <full name of T>", and keeps its node alive across
// scene loads. Once an instance has been destroyed (at shutdown, normally) the class answers
// nothing for the rest of the process, with a warning line, so nothing is re-created while the
// game is closing. Nothing in the game derives from it; it completes the singleton tools.
//
// Like WeakBehaviourSingleton, it reports several instances with an error line and answers
// nothing. A subclass that overrides OnDestroy calls BehaviourSingleton<T>::OnDestroy().
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include "Tools/Runtime/TypeName.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/util/Log.h"

namespace Tesk::Tools {

template <class T>
class BehaviourSingleton : public platform::Component {
 public:
  static T* Instance() {
    if (_applicationIsQuitting) {
      platform::Log::Warning("[Singleton] Instance '" + FullTypeName(typeid(T)) +
                             "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    // Re-entrant: the new component's Awake may read Instance itself.
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (T* cached = _instance.Get()) return cached;
    std::vector<T*> found;
    platform::FindObjectsByType<T>(found);
    if (found.size() > 1) {
      platform::Log::Error("[Singleton] Singlton '" + FullTypeName(typeid(T)) + "' should never be more than 1!");
      return nullptr;
    }
    if (found.size() == 1) {
      _instance = found.front();
      platform::DontDestroyOnLoad(found.front()->GetNodePtr());
      return found.front();
    }
    platform::Node* node = platform::Node::Create("(Singleton) " + FullTypeName(typeid(T)));
    T& created = node->AddComponent<T>();
    _instance = &created;
    platform::DontDestroyOnLoad(node);
    return &created;
  }

  // Whether an instance has been destroyed, after which Instance() answers nothing.
  static bool ApplicationIsQuitting() { return _applicationIsQuitting; }

 protected:
  BehaviourSingleton() = default;

  void OnDestroy() override { _applicationIsQuitting = true; }

 private:
  static inline platform::Handle<T> _instance;
  static inline std::recursive_mutex _mutex;
  static inline bool _applicationIsQuitting = false;
};

}  // namespace Tesk::Tools
