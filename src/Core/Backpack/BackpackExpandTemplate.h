#pragma once
// The standard look of the backpack expansion, built in code where an editor would hold it:
//
//   the tick box of a manage board cell   a pale glow over the whole cell with a box in its middle
//                                         that shows a green tick while ticked; a tap anywhere on
//                                         the cell ticks or unticks it. It is shown only by the
//                                         cell's expandable look (level 1) and hidden by the open
//                                         and closed looks (levels 0 and -1), so hiding it never
//                                         raises a refresh of its own
//   the complete button                   a green button with its label, grey and untappable while
//                                         the expansion's button flag is false; a tap asks the
//                                         expansion to apply the ticks
//   the expansion agent                   wired to the board and the shared channels
//
//   Toggle& tick = BuildExpandTickBox(cellNode, levels);        // before the cell's agent wakes
//   slot._expandToggle = &tick;
//   slot._refreshExpandBackpackSlots = refreshExpandSlot;
//   BuildAddBagSlotCompleteButton(*buttonArea, {.ExpandSlotCount = count, ...});
//   AddBackpackExpandAgent(*manageNode, {.Board = &board, ...});
#include <string>

#include "Core/Backpack/AddBagSlotCompleteButtonEvent.h"
#include "Core/Backpack/BackpackExpandAgent.h"
#include "Core/Backpack/ManageBackpackAgent.h"
#include "Engine/Util/LevelStateView.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/ui/Toggle.h"

namespace Vorlen::Core {

struct ExpandTickBoxLook {
  // Canvas units: the board's cell size and the box in its middle.
  float CellSize = 100;
  float BoxSize = 56;
  platform::Color GlowColor{1, 0.86f, 0.4f, 0.35f};
  platform::Color BoxColor{0.96f, 0.94f, 0.88f, 1};
  platform::Color TickColor{0.36f, 0.72f, 0.38f, 1};
};

// Adds the tick box to a cell node and binds its showing into the cell's look levels. The slot
// agent must be given the returned toggle before it wakes (it listens to the box from Awake).
platform::Toggle& BuildExpandTickBox(platform::Node& cell, Tesk::Engine::LevelStateView& levels,
                                     const ExpandTickBoxLook& look = {});

struct AddBagSlotCompleteParts {
  Tesk::Tools::RuntimeVariableInt* ExpandSlotCount = nullptr;
  // Raised on a tap: the expansion's apply request.
  Tesk::Tools::GameEvent* ApplyExpandSlot = nullptr;
  Tesk::Tools::GameEvent* DefaultButtonContents = nullptr;
  Tesk::Tools::GameEventBool* EnableCompleteButton = nullptr;
  std::string Label = "Done";
};

// Builds the button on a new child of `parent` stretched over it; whether it is on screen is the
// parent's business (the manage screen swaps its buttons).
AddBagSlotCompleteButtonEvent& BuildAddBagSlotCompleteButton(platform::Node& parent, const AddBagSlotCompleteParts& parts);

struct BackpackExpandParts {
  ManageBackpackAgent* Board = nullptr;
  Tesk::Tools::GameEvent* RefreshExpandSlot = nullptr;
  Tesk::Tools::GameEvent* ApplyExpandSlot = nullptr;
  Tesk::Tools::GameEventBool* EnableCompleteButton = nullptr;
  Tesk::Tools::RuntimeVariableInt* ExpandSlotCount = nullptr;
  // The items' unlock flag.
  Tesk::Tools::RuntimeVariableBool* Interactable = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsExpandMode = nullptr;
};

// Adds the expansion agent on a new child "BackpackExpand" of `node` (the manage screen's node),
// wired before it is enabled.
BackpackExpandAgent& AddBackpackExpandAgent(platform::Node& node, const BackpackExpandParts& parts);

}  // namespace Vorlen::Core
