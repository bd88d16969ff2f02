/*
 * Walks the kind table at compile time and registers one collection type per kind that has a menu
 * entry, deriving type name, menu path and file name from the kind's Info. VariableMinMaxFloat is
 * outside that table and is added by hand.
 */
#include "StateChannels/CollectionAssets.h"

#include <string>

#include "StateChannels/AssetMenuUtility.h"
#include "StateChannels/TypedCollections.h"
#include "StateChannels/VariableMinMaxFloat.h"

namespace Tesk::Tools {

void RegisterCollectionAssets(platform::AssetTypeRegistry& types) {
  AllKinds::ForEach([&]<class Kind>() {
    constexpr MenuEntry menu = CollectionMenu<Kind>;
    // Being constexpr, this keeps CollectionOf from being instantiated here for kinds without a
    // menu entry.
    if constexpr (menu.Exists()) {
      const std::string_view submenu =
          menu.Group == MenuGroup::Advanced ? Internal::ADVANCED_COLLECTION_SUBMENU : Internal::COLLECTION_SUBMENU;
      types.Register<CollectionOf<Kind>>(
          "Collection" + std::string(Kind::Info.Suffix),
          {std::string(submenu) + std::string(Kind::Info.Label), menu.Order,
           "New " + std::string(Kind::Info.Suffix) + " Collection.asset"});
    }
  });
  types.Register<VariableMinMaxFloat>(
      "VariableMinMaxFloat",
      {std::string(Internal::ADVANCED_VARIABLE_SUBMENU) + "Extentions/MinMaxFloat", 181, "New MinMax Float Variable.asset"});
}

}  // namespace Tesk::Tools
