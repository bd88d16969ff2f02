#pragma once
// The lookup of scene managers by class. A manager class M derives from
// WeakBehaviourSingleton<M>, one component of M sits in a scene, and any code reads
// M::Instance(). The lookup never creates a manager and never keeps one alive: it answers the
// single live instance that the loaded scenes hold, or nothing, and callers skip their step
// when there is nothing.
//
// Instance():
//   1. the cached instance, while it is alive;
//   2. else every live component of M (or of a class derived from M) on an active node:
//      two or more: the error line "[Weak Singleton] Singlton '<full name of M>' should never be
//      more than 1!" and nothing (not cached, so every read searches and logs again);
//      exactly one: cached and answered; none: nothing, and no log line.
//
// The cache is cleared whenever any instance of M is destroyed, a second one that was never
// cached included; the next read searches again. A cached manager whose node is deactivated
// later is still answered, since it is not destroyed. A subclass that overrides OnDestroy calls
// WeakBehaviourSingleton<M>::OnDestroy(). Main thread only.
#include <string>
#include <typeinfo>
#include <vector>

#include "Tools/Runtime/TypeName.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/util/Log.h"

namespace Tesk::Tools {

template <class T>
class WeakBehaviourSingleton : public platform::Component {
 public:
  static T* Instance() {
    if (T* cached = _instance.Get()) return cached;
    std::vector<T*> found;
    platform::FindObjectsByType<T>(found);
    if (found.size() > 1) {
      platform::Log::Error("[Weak Singleton] Singlton '" + FullTypeName(typeid(T)) + "' should never be more than 1!");
      return nullptr;
    }
    if (found.empty()) return nullptr;
    _instance = found.front();
    return found.front();
  }

  ~WeakBehaviourSingleton() override { _instance.Reset(); }

 protected:
  WeakBehaviourSingleton() = default;

  // The destruction step: forget the cached instance, whichever instance is going.
  void OnDestroy() override { _instance.Reset(); }

 private:
  static inline platform::Handle<T> _instance;
};

}  // namespace Tesk::Tools
