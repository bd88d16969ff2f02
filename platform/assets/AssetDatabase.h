#pragma once
// Loads data assets by path id, once per process: every caller asking for "Channels/IsPopupAble"
// gets the same object, which is how two sides of an event or variable channel meet.
//
// A file <root>/<id>.json holds one object whose "type" names a registered asset class:
//   {"type": "VariableBool", "value": true}
// Tests can add the same text under an id in memory (AddMemoryAsset); memory wins over files.
//
// Load(id), for an id not cached yet:
//   read text -> ParseJson -> look up "type" -> create -> cache -> asset.Load(ctx, json)
//     ctx.Ref(...) -> Load of the referenced id (joins this load; a cycle finds the cached object)
//   -> OnAfterLoad for every asset this call loaded, referenced ones first
// If anything throws, every asset this call created is removed and destroyed, so the cache
// never holds a half-read asset and a retry after fixing the file starts clean.
//
// Lifetime: assets live until Clear(), SetRoot() or the database's destruction. Pointers handed
// out before then are invalid after it; only tests call these. Reload(id) replaces the cached
// object but keeps the old one alive (stale, never freed under a holder) until Clear().
//
// Main thread only. Not re-entrant from other threads; Clear and Reload refuse to run while a
// load is in progress.
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetError.h"
#include "platform/assets/AssetTypeRegistry.h"

namespace platform {

class AssetDatabase {
 public:
  // Rooted at DefaultRoot(), resolving types through the global registry.
  AssetDatabase();
  explicit AssetDatabase(std::filesystem::path root, AssetTypeRegistry& types = AssetTypeRegistry::Global());
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // The process's database, created on first use at DefaultRoot().
  static AssetDatabase& Instance();

  // $VORLEN_ASSETS_DIR when set; else the first "assets" folder found in the executable's
  // folder or one of its parents; else the same search from the current folder; else "assets".
  static std::filesystem::path DefaultRoot();

  // Ids are '/'-separated relative paths without ".json": no empty, "." or ".." segments, no
  // leading or trailing '/', no '\\'. One spelling per file keeps one object per file, and no id
  // reaches outside the root.
  static bool IsValidId(std::string_view id);
  static constexpr const char* IdRules =
      "ids are '/'-separated paths under the assets folder without \".json\", with no empty, '.' or '..' parts";

  const std::filesystem::path& Root() const { return _root; }
  // Changes the folder files load from. Clears the cache first (see Lifetime above).
  void SetRoot(std::filesystem::path root);
  AssetTypeRegistry& Types() const { return _types; }

  // The asset with this id, loaded on first request, checked to be a T. Throws AssetError for a
  // missing file, bad data, an unknown "type" or a type that is not a T.
  template <class T>
  T* Load(std::string_view id) {
    static_assert(std::is_base_of_v<Asset, T>, "the asset database loads assets");
    Asset* asset = LoadAny(id);
    if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    ThrowWrongType(*asset, std::type_index(typeid(T)));
  }
  Asset* LoadAny(std::string_view id);

  // Every asset under `folder` (recursively; "" for all), in sorted id order.
  template <class T>
  std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> assets;
    for (const std::string& id : ListIds(folder)) assets.push_back(Load<T>(id));
    return assets;
  }
  // The ids under `folder` (recursively; "" for all) in files and in memory, sorted, unique.
  // A folder that does not exist has no ids.
  std::vector<std::string> ListIds(std::string_view folder = {}) const;

  // Whether a file or memory text exists for the id (loaded or not).
  bool Exists(std::string_view id) const;
  bool IsLoaded(std::string_view id) const;

  // Loads the id again into a new object that replaces the cached one; the old object stays
  // alive until Clear(). On failure the old object stays cached and the error propagates.
  Asset* Reload(std::string_view id);
  template <class T>
  T* Reload(std::string_view id) {
    Asset* asset = Reload(id);
    if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    ThrowWrongType(*asset, std::type_index(typeid(T)));
  }

  // Destroys every asset this database loaded. Every pointer it handed out becomes invalid.
  void Clear();

  // JSON text served under `id` instead of a file. Replacing the text of a loaded id takes
  // effect at its next Reload.
  void AddMemoryAsset(std::string id, std::string jsonText);
  void RemoveMemoryAsset(std::string_view id);

  // The label errors use for an id: its file path, or "memory:<id>.json".
  std::string SourceOf(std::string_view id) const;

 private:
  // Loads an id that is not cached, as part of the running load call.
  Asset* LoadNew(const std::string& id);
  void RunAfterLoadHooks();
  void RollBack(size_t ownedMark);
  void DestroyAll();
  void RequireIdle(const char* operation) const;
  [[noreturn]] void ThrowWrongType(const Asset& asset, std::type_index expected) const;

  std::filesystem::path _root;
  AssetTypeRegistry& _types;
  std::map<std::string, std::string, std::less<>> _memory;
  std::map<std::string, Asset*, std::less<>> _byId;
  // Every object created, in creation order, including objects replaced by Reload.
  std::vector<std::unique_ptr<Asset>> _owned;
  // Assets of the running load call whose fields are read, waiting for OnAfterLoad.
  std::vector<Asset*> _afterLoad;
  int _loadDepth = 0;
};

}  // namespace platform
