#pragma once
// Test helpers: an asset database of in-memory files with every channel class registered, and a
// journal listener for variables.
#include <memory>
#include <string>
#include <vector>

#include "StateChannels/Listener.h"
#include "StateChannels/StateChannelAssets.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetTypeRegistry.h"

namespace channeltest {

// A database that reads no folder: tests give it files with Add.
class MemoryAssets {
 public:
  MemoryAssets() : _database("/nonexistent-vorlen-assets", _types) { Tesk::Tools::RegisterStateChannelAssets(_types); }

  template <class T>
  T* Load(const std::string& id, const std::string& text) {
    _database.AddMemoryAsset(id, text);
    return _database.Load<T>(id);
  }
  platform::AssetDatabase& Database() { return _database; }
  platform::AssetTypeRegistry& Types() { return _types; }

 private:
  platform::AssetTypeRegistry _types;
  platform::AssetDatabase _database;
};

// Writes "u" for an untyped call and the value for a typed one.
template <class T>
struct Recorder {
  std::vector<std::string> Calls;
  std::vector<T> Values;
  void Untyped() { Calls.push_back("u"); }
  void Typed(const T& value) {
    Calls.push_back("t");
    Values.push_back(value);
  }
  template <class Event>
  void Attach(Event& event) {
    event.AddListener(Tesk::Tools::Listener<>::Of<&Recorder::Untyped>(this));
    event.AddListener(Tesk::Tools::Listener<T>::template Of<&Recorder::Typed>(this));
  }
  void Clear() {
    Calls.clear();
    Values.clear();
  }
};

}  // namespace channeltest
