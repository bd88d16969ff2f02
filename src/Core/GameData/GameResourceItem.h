#pragma once
// An amount of one resource, used for costs and rewards:
//   {"resource": "Gold", "value": 50}
#include <string>

#include "Core/GameData/GameEnums.h"
#include "platform/assets/Json.h"

namespace Vorlen::Meta {

struct GameResourceItem {
  GameResourceType Type = GameResourceType::None;
  int Value = 0;

  constexpr GameResourceItem() = default;
  constexpr GameResourceItem(GameResourceType type, int value) : Type(type), Value(value) {}

  // The localisation key of the resource's inline icon text: "ResourceIcon_Gold".
  std::string ResourceIconTextFormat() const;

  constexpr bool operator==(const GameResourceItem&) const = default;

  template <class V>
  void Fields(V& v) {
    v("resource", Type, platform::FieldRule::Required);
    v("value", Value, platform::FieldRule::Required);
  }
};

}  // namespace Vorlen::Meta
