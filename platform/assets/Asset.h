#pragma once
// The base of every data asset: an object whose fields come from one JSON file under the assets
// folder, loaded once per process by the asset database and shared by everyone who asks for the
// same id.
//
// Load order, run by AssetDatabase for each file:
//   1. the registered factory creates the object; Id() and TypeName() are set
//   2. the object enters the cache, so a reference cycle gets this very object back
//   3. Load(ctx, json) reads the fields (references to other assets load them first)
//   4. OnAfterLoad() runs once every asset of the same load call has read its fields,
//      referenced assets before the assets that reference them
// Any error in 1-4 throws AssetError and leaves none of that call's assets cached.
//
// Saving exists for round-trip tests and tools; the game never writes assets:
//   SaveToJson(): OnBeforeSave(), then Save(json), then the "type" field.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace platform {

class AssetLoadContext;

class Asset {
 public:
  Asset() = default;
  virtual ~Asset() = default;
  // An asset is one shared object per id; copies would split the state both sides rely on.
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The path id: the file's path under the assets root, '/'-separated, without ".json"
  // ("Channels/IsPopupAble"). Empty for an asset made in code.
  const std::string& Id() const { return _id; }
  // The registered name the file's "type" field gave ("VariableBool"). Empty for an asset made
  // in code.
  const std::string& TypeName() const { return _typeName; }

  // Reads this asset's fields from its file's top-level object. Throws AssetError (through the
  // context's readers or its Fail) on bad data. The default reads nothing.
  virtual void Load(const AssetLoadContext& ctx, const nlohmann::json& data);
  // Runs once after the fields are read: derived state is built here (run-time copies of a
  // variable's value, dictionaries rebuilt from their saved lists). May throw AssetError.
  virtual void OnAfterLoad() {}
  // Runs before Save, so derived state can be written back into the saved fields.
  virtual void OnBeforeSave() {}
  // Writes this asset's fields into `data` (an object). The default writes nothing.
  virtual void Save(nlohmann::json& data) const;

  // OnBeforeSave, Save, and the "type" field: the text a file for this asset would hold.
  // Throws std::logic_error for an asset made in code whose class is not registered.
  nlohmann::json SaveToJson();

 private:
  friend class AssetDatabase;
  std::string _id;
  std::string _typeName;
};

}  // namespace platform
