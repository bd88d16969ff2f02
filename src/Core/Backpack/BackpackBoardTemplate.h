#pragma once
// The standard look of a backpack board, built in code where an editor would hold it: the 8 x 6
// cells, row by row from the top-left, each a rounded tile in the open colour with a dark cover
// shown while it is closed and the expansion's tick box (BackpackExpandTemplate.h) shown while
// the expansion offers it, and an item layer over the cells for the board's item views.
//
//   auto& board = BuildBackpackBoard<ManageBackpackAgent>(*screen, "Board", {.CellSize = 120});
//   board.gameItemAgentTemplate = ...;
//
// The board is pinned by its centre to the middle of its parent, `Offset` canvas units away.
#include <string>

#include "Core/Backpack/BackpackAgent.h"
#include "StateChannels/GameEvent.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

struct BackpackBoardLook {
  // Canvas units per cell: the item views' cell size too.
  float CellSize = 120;
  platform::Vec2 Offset{0, 0};
  platform::Color OpenColor = platform::Color::FromRgba8(120, 96, 70);
  platform::Color ClosedColor = platform::Color::FromRgba8(30, 30, 34);
  // Raised when a shown tick box changes, so the expansion can refresh.
  Tesk::Tools::GameEvent* RefreshExpandSlot = nullptr;
  // The parent of the board's item views; none makes a layer over the cells.
  platform::Node* ItemParent = nullptr;
};

// Lays out the cells and the item layer on the board's node and hands them to `agent`.
void BuildBackpackBoardParts(platform::Node& node, BackpackAgent& agent, const BackpackBoardLook& look);

// The board's components wake once everything is wired; a caller that wires more of it opens an
// ActivationBatch around the call.
template <class T>
T& BuildBackpackBoard(platform::Node& parent, std::string name, const BackpackBoardLook& look) {
  platform::ActivationBatch batch;
  platform::Node* node = platform::Node::Create(std::move(name), &parent);
  T& agent = node->AddComponent<T>();
  BuildBackpackBoardParts(*node, agent, look);
  return agent;
}

}  // namespace Vorlen::Core
