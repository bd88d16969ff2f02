#pragma once
// Maps the "type" name of an asset file to the class that loads it.
//
// Two ways to register, both safe to use together and more than once:
//
//   * an explicit function per layer, called by the program (and by tests) at start-up. This is
//     the reliable way: layers are static libraries, and the linker leaves out an object file
//     nobody references, together with any static registrar inside it.
//
//       void RegisterStateChannelAssets(platform::AssetTypeRegistry& types) {
//         types.Register<VariableBool>("VariableBool", {"Variables/Bool", 10, "NewVariableBool"});
//         ...
//       }
//
//   * a static registrar in the class's own .cpp, for classes in a file that is linked anyway:
//
//       static const platform::AssetTypeRegistrar<VariableBool> registrar{"VariableBool"};
//
// The global registry is a function-local static, so registrars in other files' static
// initialisers find it constructed whatever the initialisation order.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/ClassName.h"

namespace platform {

// The editor's creation data for a type, kept as data for tools: where the "create" menu lists
// it, its place in that menu, and the file name a new asset starts with.
struct AssetTypeInfo {
  std::string MenuPath;
  int Order = 0;
  std::string DefaultFileName;
};

struct AssetType {
  std::string Name;
  std::type_index Type;
  std::function<std::unique_ptr<Asset>()> Create;
  AssetTypeInfo Info;
};

class AssetTypeRegistry {
 public:
  static AssetTypeRegistry& Global();

  // Registers T under `typeName`. Registering the same class under the same name again does
  // nothing (and keeps the first info). A name already taken by another class, or a class
  // already registered under another name, throws std::logic_error: either would make files
  // load as the wrong class.
  template <class T>
  const AssetType& Register(std::string typeName, AssetTypeInfo info = {}) {
    static_assert(std::is_base_of_v<Asset, T>, "asset types derive from platform::Asset");
    static_assert(std::is_default_constructible_v<T>, "asset types are created empty, then loaded");
    // A plain function rather than a lambda: every type's factory then shares one kind of
    // std::function, which a layer registering dozens of classes compiles once.
    return Add(AssetType{std::move(typeName), std::type_index(typeid(T)), &MakeAsset<T>, std::move(info)});
  }

  const AssetType* Find(std::string_view typeName) const;
  const AssetType* FindByType(std::type_index type) const;
  // Every registered type, sorted by name.
  std::vector<const AssetType*> All() const;

  // "'VariableBool'" for a registered class, else its C++ name: for error messages.
  std::string Describe(std::type_index type) const;

 private:
  template <class T>
  static std::unique_ptr<Asset> MakeAsset() {
    return std::unique_ptr<Asset>(new T());
  }
  const AssetType& Add(AssetType type);

  // Entries are held by pointer so the references Register hands out stay valid.
  std::map<std::string, std::unique_ptr<AssetType>, std::less<>> _byName;
};

// Registers T with the global registry from a static initialiser (see the note above about
// static libraries).
template <class T>
struct AssetTypeRegistrar {
  explicit AssetTypeRegistrar(std::string typeName, AssetTypeInfo info = {}) {
    AssetTypeRegistry::Global().Register<T>(std::move(typeName), std::move(info));
  }
};

}  // namespace platform
