#pragma once
// A data asset that exists once per process and is found by its class name: Instance() answers
// the asset "Resources/<short name of T>" (assets/Resources/<Name>.json), loaded once by the
// asset database, which keeps it for the rest of the process. When there is no such file, or it
// holds another class, the error line "[Singleton] Could not found <Name> asset in Resources" is
// written and nothing is answered; the next read tries again. A file that exists but cannot be
// read fails with the database's error, which names the file and the fault. Nothing in the game
// derives from it; it completes the singleton tools.
#include <mutex>
#include <string>
#include <typeinfo>

#include "Tools/Runtime/TypeName.h"
#include "platform/assets/Asset.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/util/Log.h"

namespace Tesk::Tools {

template <class T>
class AssetSingleton : public platform::Asset {
 public:
  static T* Instance() {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    const std::string name = ShortTypeName(typeid(T));
    const std::string id = "Resources/" + name;
    platform::AssetDatabase& database = platform::AssetDatabase::Instance();
    T* found = nullptr;
    // The database is the cache: it answers a loaded id without reading the file again, and it
    // never hands out an asset it has dropped.
    if (database.Exists(id)) found = dynamic_cast<T*>(database.LoadAny(id));
    if (found == nullptr) platform::Log::Error("[Singleton] Could not found " + name + " asset in Resources");
    return found;
  }

 protected:
  AssetSingleton() = default;

 private:
  static inline std::recursive_mutex _mutex;
};

}  // namespace Tesk::Tools
