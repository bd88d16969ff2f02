/*
 * Turns asset ids into cached objects read from JSON text, and undoes a load that fails partway.
 * LoadAny answers from the cache or passes an uncached id to LoadNew, which may come back into
 * LoadAny while an asset reads its references. The load depth tells the outermost call from those
 * inner ones, and only the outermost runs the after-load hooks. Objects are owned by one list in
 * creation order, so a failed load is undone by cutting that list back to its earlier length,
 * while the id map and hook queue hold plain pointers into it.
 */
#include "platform/assets/AssetDatabase.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unordered_set>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Json.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// Walks upwards: from /opt/game/bin it tries /opt/game/bin/assets, /opt/game/assets, /opt/assets,
// then /assets. The root is its own parent, so the equality test ends the loop there; a relative
// start ends on an empty path instead.
std::optional<std::filesystem::path> FindAssetsFolderFrom(std::filesystem::path start) {
  std::error_code ec;
  for (std::filesystem::path dir = start; !dir.empty(); dir = dir.parent_path()) {
    std::filesystem::path candidate = dir / "assets";
    if (std::filesystem::is_directory(candidate, ec)) return candidate;
    if (dir == dir.parent_path()) break;
  }
  return std::nullopt;
}

// Leaves text untouched on failure. An empty file sets the fail bit on contents, not on file, so
// it counts as read and gives empty text.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  if (file.bad()) return false;
  text = std::move(contents).str();
  return true;
}

}  // namespace

AssetDatabase::AssetDatabase() : AssetDatabase(DefaultRoot()) {}

AssetDatabase::AssetDatabase(std::filesystem::path root, AssetTypeRegistry& types)
    : _root(std::move(root)), _types(types) {}

// Skips Clear, whose RequireIdle can throw, because an exception leaving a destructor ends the
// process.
AssetDatabase::~AssetDatabase() { DestroyAll(); }

AssetDatabase& AssetDatabase::Instance() {
  static AssetDatabase database;
  return database;
}

std::filesystem::path AssetDatabase::DefaultRoot() {
  // A variable set to an empty string counts as unset. Its path is taken as given, without
  // checking that the folder exists.
  if (const char* env = std::getenv("VORLEN_ASSETS_DIR"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  // This link exists on Linux; where it can't be read, ec is set and the search from the current
  // folder takes over.
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    if (auto found = FindAssetsFolderFrom(exe.parent_path())) return *found;
  }
  const std::filesystem::path cwd = std::filesystem::current_path(ec);
  if (!ec) {
    if (auto found = FindAssetsFolderFrom(cwd)) return *found;
  }
  return "assets";
}

bool AssetDatabase::IsValidId(std::string_view id) {
  if (id.empty() || id.find('\\') != std::string_view::npos || id.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  while (true) {
    const size_t end = id.find('/', start);
    // A trailing '/' is caught here: for "Items/" the second pass starts at 6, the string's
    // length, where substr gives an empty part.
    const std::string_view part = id.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // "Items/Sword.json" would look for "Items/Sword.json.json"; the id is "Items/Sword".
  return !(id.size() >= 5 && id.substr(id.size() - 5) == ".json");
}

void AssetDatabase::SetRoot(std::filesystem::path root) {
  // Runs first because it throws during a load, which leaves the root unchanged. Memory texts
  // survive it.
  Clear();
  _root = std::move(root);
}

std::string AssetDatabase::SourceOf(std::string_view id) const {
  if (_memory.find(id) != _memory.end()) return "memory:" + std::string(id) + ".json";
  // The suffix is appended rather than set as an extension, so a dot inside an id stays:
  // "Sword.v2" becomes "Sword.v2.json".
  return (_root / (std::string(id) + ".json")).string();
}

bool AssetDatabase::Exists(std::string_view id) const {
  if (!IsValidId(id)) return false;
  if (_memory.find(id) != _memory.end()) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(_root / (std::string(id) + ".json"), ec);
}

bool AssetDatabase::IsLoaded(std::string_view id) const { return _byId.find(id) != _byId.end(); }

Asset* AssetDatabase::LoadAny(std::string_view id) {
  // Comes before the id check because only valid ids get cached. During a load this may return an
  // object whose fields are still being read.
  if (auto it = _byId.find(id); it != _byId.end()) return it->second;
  if (!IsValidId(id)) throw AssetError(std::string(id), "", std::string("invalid asset id (") + IdRules + ")");
  // An inner load runs no hooks; its asset waits in the queue for the outermost call.
  if (_loadDepth > 0) return LoadNew(std::string(id));

  // The outermost call: everything loaded from here on, hooks included, stands or falls together.
  const size_t mark = _owned.size();
  ++_loadDepth;
  try {
    Asset* asset = LoadNew(std::string(id));
    RunAfterLoadHooks();
    --_loadDepth;
    return asset;
  } catch (...) {
    --_loadDepth;
    RollBack(mark);
    throw;
  }
}

Asset* AssetDatabase::LoadNew(const std::string& id) {
  const std::string source = SourceOf(id);
  std::string text;
  if (auto memory = _memory.find(id); memory != _memory.end()) {
    text = memory->second;
  } else {
    std::error_code ec;
    const std::filesystem::path path = _root / (id + ".json");
    if (!std::filesystem::is_regular_file(path, ec))
      throw AssetError(source, "", "unknown asset id '" + id + "' (no such file)");
    if (!ReadFile(path, text)) throw AssetError(source, "", "cannot read the file");
  }

  const nlohmann::json document = ParseJson(text, source);
  if (!document.is_object()) throw AssetError(source, "", "expected an object, " + DescribeJsonValue(document));
  auto typeField = document.find("type");
  if (typeField == document.end()) throw AssetError(source, "/type", "missing (expected an asset type name)");
  if (!typeField->is_string())
    throw AssetError(source, "/type", "expected an asset type name, " + DescribeJsonValue(*typeField));
  const std::string& typeName = typeField->get_ref<const std::string&>();
  const AssetType* type = _types.Find(typeName);
  if (type == nullptr)
    throw AssetError(source, "/type",
                     "unknown asset type '" + typeName + "' (is its layer's registration function called at start-up?)");

  std::unique_ptr<Asset> created = type->Create();
  created->_id = id;
  created->_typeName = type->Name;
  // Growing the owner list moves the unique_ptr, not the object, so this pointer stays good.
  Asset* asset = created.get();
  // Cached before its fields are read, so a reference cycle back to it ends here.
  const size_t mark = _owned.size();
  _owned.push_back(std::move(created));
  _byId.emplace(id, asset);

  AssetLoadContext context(*this, id, document, source);
  try {
    try {
      asset->Load(context, document);
    } catch (const nlohmann::json::exception& e) {
      // A loader that read the document without the typed readers: still an error in this file.
      throw AssetError(source, "", std::string("could not read the file: ") + e.what());
    }
  } catch (...) {
    // Removed at once, not only by the outermost call: a Load that catches a failed reference
    // must not leave the half-read asset cached. Nothing created before it can hold it.
    RollBack(mark);
    throw;
  }
  // Queued after its own Load returns, so references come first: if A loads B, the owner list
  // holds A, B but this queue holds B, A.
  _afterLoad.push_back(asset);
  return asset;
}

void AssetDatabase::RunAfterLoadHooks() {
  // Indexed, because a hook may load further assets, which queue behind it.
  for (size_t i = 0; i < _afterLoad.size(); ++i) {
    // Copied out, since a load inside the hook can reallocate the queue.
    Asset* asset = _afterLoad[i];
    try {
      asset->OnAfterLoad();
    } catch (const AssetError& e) {
      // An error that already names a file passes through unchanged, so a failure in another asset
      // loaded by the hook keeps its own source.
      if (!e.File().empty()) throw;
      throw AssetError(SourceOf(asset->Id()), e.Pointer(), e.Detail());
    } catch (const std::exception& e) {
      throw AssetError(SourceOf(asset->Id()), "", std::string("after-load step failed: ") + e.what());
    }
  }
  _afterLoad.clear();
}

void AssetDatabase::RollBack(size_t ownedMark) {
  std::unordered_set<const Asset*> removed;
  for (size_t i = ownedMark; i < _owned.size(); ++i) {
    removed.insert(_owned[i].get());
    auto it = _byId.find(_owned[i]->Id());
    if (it != _byId.end() && it->second == _owned[i].get()) _byId.erase(it);
  }
  // Pruned before the objects are destroyed. When a load inside a hook fails, the entries removed
  // sit behind the running hook's index, so that index still holds.
  std::erase_if(_afterLoad, [&](const Asset* asset) { return removed.count(asset) != 0; });
  while (_owned.size() > ownedMark) _owned.pop_back();
}

void AssetDatabase::DestroyAll() {
  _byId.clear();
  _afterLoad.clear();
  // Newest first: an asset never outlives one it was loaded before.
  while (!_owned.empty()) _owned.pop_back();
}

// The depth stays above zero through the hooks too, so the objects whose code is running can't be
// destroyed under them.
void AssetDatabase::RequireIdle(const char* operation) const {
  if (_loadDepth > 0)
    throw std::logic_error(std::string("AssetDatabase::") + operation + " called while an asset is loading");
}

Asset* AssetDatabase::Reload(std::string_view id) {
  RequireIdle("Reload");
  Asset* previous = nullptr;
  if (auto it = _byId.find(id); it != _byId.end()) {
    previous = it->second;
    // Only the map entry goes, which makes LoadAny miss the cache; the owner list keeps the old
    // object alive.
    _byId.erase(it);
  }
  try {
    return LoadAny(id);
  } catch (...) {
    // The failed load has already removed its own entry, so the id is free to take the old pointer
    // back.
    if (previous != nullptr) _byId.emplace(std::string(id), previous);
    throw;
  }
}

void AssetDatabase::Clear() {
  RequireIdle("Clear");
  DestroyAll();
}

void AssetDatabase::AddMemoryAsset(std::string id, std::string jsonText) {
  if (!IsValidId(id)) throw std::invalid_argument("invalid asset id '" + id + "': " + IdRules);
  _memory[std::move(id)] = std::move(jsonText);
}

void AssetDatabase::RemoveMemoryAsset(std::string_view id) {
  // An object already loaded from this text stays cached; a later Reload looks for the file.
  if (auto it = _memory.find(id); it != _memory.end()) _memory.erase(it);
}

std::vector<std::string> AssetDatabase::ListIds(std::string_view folder) const {
  if (!folder.empty() && !IsValidId(folder))
    throw std::invalid_argument("invalid asset folder '" + std::string(folder) + "': " + IdRules);
  // The added '/' keeps "Items" from matching "ItemsOld/Sword".
  const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
  std::set<std::string> ids;
  for (const auto& [id, text] : _memory)
    if (id.compare(0, prefix.size(), prefix) == 0) ids.insert(id);

  std::error_code ec;
  const std::filesystem::path dir = folder.empty() ? _root : _root / std::string(folder);
  if (std::filesystem::is_directory(dir, ec)) {
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().extension() != ".json" || !it->is_regular_file(ec)) continue;
      std::string id = it->path().lexically_relative(_root).generic_string();
      id.resize(id.size() - 5);
      // Skips files that no id can name: "x.json.json" gives "x.json", which is refused.
      if (IsValidId(id)) ids.insert(std::move(id));
    }
    if (ec) Log::Warning("assets: listing " + dir.string() + " stopped early: " + ec.message());
  }
  return {ids.begin(), ids.end()};
}

// Called once the load has succeeded, so the mismatch by itself does not remove the asset from the
// cache.
void AssetDatabase::ThrowWrongType(const Asset& asset, std::type_index expected) const {
  throw AssetError(SourceOf(asset.Id()), "/type",
                   "asset '" + asset.Id() + "' is a '" + asset.TypeName() + "', expected " + _types.Describe(expected));
}

}  // namespace platform
