/*
 * Keeps a one-to-one pairing of type names and asset classes. Add checks a new entry against both
 * sides before storing it; lookups then go by name through the map, or by class with a scan.
 */
#include "platform/assets/AssetTypeRegistry.h"

#include <stdexcept>

namespace platform {

AssetTypeRegistry& AssetTypeRegistry::Global() {
  static AssetTypeRegistry registry;
  return registry;
}

const AssetType& AssetTypeRegistry::Add(AssetType type) {
  if (auto it = _byName.find(type.Name); it != _byName.end()) {
    if (it->second->Type == type.Type) return *it->second;
    throw std::logic_error("asset type name '" + type.Name + "' is already registered for " +
                           ClassNameOf(it->second->Type) + ", not " + ClassNameOf(type.Type));
  }
  // The map is keyed by name alone, so a class already stored under a second name has to be
  // searched for separately.
  if (const AssetType* other = FindByType(type.Type))
    throw std::logic_error(ClassNameOf(type.Type) + " is already registered as asset type '" + other->Name +
                           "', not '" + type.Name + "'");
  auto entry = std::make_unique<AssetType>(std::move(type));
  const AssetType& added = *entry;
  // The key is a copy of the name. Moving the pointer into the map leaves the entry at its heap
  // address, so `added` stays valid.
  _byName.emplace(added.Name, std::move(entry));
  return added;
}

const AssetType* AssetTypeRegistry::Find(std::string_view typeName) const {
  auto it = _byName.find(typeName);
  return it == _byName.end() ? nullptr : it->second.get();
}

const AssetType* AssetTypeRegistry::FindByType(std::type_index type) const {
  for (const auto& [name, entry] : _byName)
    if (entry->Type == type) return entry.get();
  return nullptr;
}

std::vector<const AssetType*> AssetTypeRegistry::All() const {
  std::vector<const AssetType*> all;
  all.reserve(_byName.size());
  for (const auto& [name, entry] : _byName) all.push_back(entry.get());
  return all;
}

std::string AssetTypeRegistry::Describe(std::type_index type) const {
  if (const AssetType* registered = FindByType(type)) return "'" + registered->Name + "'";
  return ClassNameOf(type);
}

}  // namespace platform
