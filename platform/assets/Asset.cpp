/*
 * Supplies the do-nothing defaults for reading and writing fields, and the steps that turn an
 * asset into its JSON document.
 */
#include "platform/assets/Asset.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <typeindex>

#include "platform/assets/AssetTypeRegistry.h"

namespace platform {

void Asset::Load(const AssetLoadContext&, const nlohmann::json&) {}

void Asset::Save(nlohmann::json&) const {}

nlohmann::json Asset::SaveToJson() {
  std::string type = _typeName;
  // Settled before OnBeforeSave, so an unregistered class throws with the asset still untouched.
  // typeid(*this) gives the most derived class.
  if (type.empty()) {
    const AssetType* registered = AssetTypeRegistry::Global().FindByType(std::type_index(typeid(*this)));
    if (registered == nullptr)
      throw std::logic_error("cannot save an asset of unregistered class " + ClassNameOf(typeid(*this)));
    type = registered->Name;
  }
  OnBeforeSave();
  nlohmann::json data = nlohmann::json::object();
  Save(data);
  // Written last so a Save that assigns a whole object cannot drop it.
  data["type"] = type;
  return data;
}

}  // namespace platform
