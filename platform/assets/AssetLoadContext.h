#pragma once
// What an asset's Load sees: the readers of JsonReader over its file's document, plus references
// to other assets, which the context loads through its database.
//
//   void ItemData::Load(const AssetLoadContext& ctx, const nlohmann::json& data) {
//     Cooldown = ctx.Float(data, "cooldown");
//     Grade = ctx.Enum<ItemGrade>(data, "grade", ItemGrade::Common);
//     Sound = ctx.OptionalRef<AudioClipAsset>(data, "sound");
//   }
//
// A reference to an asset that is still reading its own fields (a cycle) returns that asset as
// it is: its fields may not be filled yet, so Load must only keep the pointer. Work that needs
// the referenced asset's data belongs in OnAfterLoad, which runs once every asset of the load
// has read its fields.
#include <string>
#include <string_view>

#include "platform/assets/Json.h"

namespace platform {

class AssetDatabase;

class AssetLoadContext final : public JsonReader {
 public:
  AssetLoadContext(AssetDatabase& database, std::string id, const nlohmann::json& document, std::string source);

  // The id of the asset being loaded.
  const std::string& Id() const { return _id; }
  AssetDatabase& Database() const { return _database; }

 protected:
  Asset* ResolveAsset(std::string_view id, const nlohmann::json& at) const override;
  std::string DescribeAssetType(std::type_index type) const override;

 private:
  AssetDatabase& _database;
  std::string _id;
};

}  // namespace platform
