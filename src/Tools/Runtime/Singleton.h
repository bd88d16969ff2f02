#pragma once
// A plain object that exists once per process, created with its default constructor on the
// first read of Instance(). Nothing in the game derives from it; it completes the singleton
// tools.
#include <memory>
#include <mutex>

namespace Tesk::Tools {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (!_instance) _instance = std::make_unique<T>();
    return *_instance;
  }

 protected:
  Singleton() = default;

 private:
  static inline std::unique_ptr<T> _instance;
  static inline std::recursive_mutex _mutex;
};

}  // namespace Tesk::Tools
