/*
 * Builds the icon text key from the enum's name, or its number when unnamed.
 */
#include "Core/GameData/GameResourceItem.h"

namespace Vorlen::Meta {

std::string GameResourceItem::ResourceIconTextFormat() const {
  auto name = platform::EnumName(Type);
  return "ResourceIcon_" + (name ? std::string(*name) : std::to_string(static_cast<int>(Type)));
}

}  // namespace Vorlen::Meta
