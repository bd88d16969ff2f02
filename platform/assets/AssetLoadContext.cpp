/*
 * Turns an asset id met while reading one asset's document into a loaded object, by way of the
 * database the context was built with.
 */
#include "platform/assets/AssetLoadContext.h"

#include "platform/assets/AssetDatabase.h"

namespace platform {

AssetLoadContext::AssetLoadContext(AssetDatabase& database, std::string id, const nlohmann::json& document,
                                   std::string source)
    : JsonReader(document, std::move(source)), _database(database), _id(std::move(id)) {}

Asset* AssetLoadContext::ResolveAsset(std::string_view id, const nlohmann::json& at) const {
  // Both checks run before LoadAny so that a bad reference is reported at `at`, the place that
  // wrote it.
  if (!AssetDatabase::IsValidId(id))
    Fail(at, "invalid asset id '" + std::string(id) + "' (" + AssetDatabase::IdRules + ")");
  if (!_database.Exists(id)) Fail(at, "unknown asset id '" + std::string(id) + "'");
  // A fault inside the referenced file is reported against that file.
  return _database.LoadAny(id);
}

std::string AssetLoadContext::DescribeAssetType(std::type_index type) const {
  return _database.Types().Describe(type);
}

}  // namespace platform
