#pragma once
// The standard look of an item view, built in code where an editor would hold a template:
//
//   auto& view = BuildItemView<Vorlen::VorlenGameItemAgent>(*itemLayer, look);
//   view.Initialize(item);
//
// Equip markers are tiles in the item's grade colour under the picture (and take touches),
// Chain markers are pale tiles that turn to the lit colour while their chain condition holds,
// Empty markers draw nothing. The battle view gets its cooldown fill over the picture.
#include <string>
#include <type_traits>

#include "Core/Item/BattleGameItemAgent.h"
#include "Core/Item/VorlenItemAgent.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

struct ItemViewLook {
  // Canvas units per cell: the backpack's cell size.
  float CellSize = 100;
  // Canvas units between a marker's tile and the edge of its cell.
  float TileInset = 4;
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  platform::Color ChainColor{1, 0.85f, 0.2f, 0.3f};
  platform::Color ChainLitColor{1, 0.8f, 0.1f, 0.6f};
  platform::Color InActiveColor{0.5f, 0.5f, 0.5f, 1};
  // The cooldown fill over a battle item's picture: the picture darkened, see-through.
  platform::Color FillColor{0, 0, 0, 0.45f};
};

// Builds the node tree of an item view on `node` and wires `view`'s scene fields to it.
void BuildItemViewParts(platform::Node& node, VorlenItemAgent& view, const ItemViewLook& look);
// The cooldown fill of a battle view, over its picture.
void BuildBattleItemFill(BattleGameItemAgent& view, const ItemViewLook& look);

template <class T>
T& BuildItemView(platform::Node& parent, const ItemViewLook& look, std::string name = "Item") {
  platform::Node* node = platform::Node::Create(std::move(name), &parent);
  T& view = node->AddComponent<T>();
  BuildItemViewParts(*node, view, look);
  if constexpr (std::is_base_of_v<BattleGameItemAgent, T>) BuildBattleItemFill(view, look);
  return view;
}

}  // namespace Vorlen::Core
