#pragma once
// The backpack expansion of the manage screen: a bag opens closed cells of the player's backpack.
// The manage phase writes how many cells the bag opens into the shared count; from then on items
// are locked, the closed cells that reach the open area show tick boxes, the player ticks exactly
// that many and the complete button applies the choice.
//
//   count change   items locked while the count is above 0; the count is lowered to the closed
//                  cells that can reach the open area at all (with a warning), so a backpack
//                  whose closed cells lie cut off never keeps the player locked; then a refresh
//   refresh        only InActive cells of the backpack the board shows offer a tick box, and one
//                  does exactly when an Active cell can be reached from it through ticked cells;
//                  once the ticks reach the count every unticked box hides. Cells cut off by an
//                  untick lose their tick in the same refresh, and the refresh goes round again
//                  until nothing changes, so the complete button's state always matches the ticks
//                  on screen. Disabled cells never show a box and never open.
//   apply          refused with "Invalid Slot Count" in the log and nothing changed when the ticks
//                  differ from the count, or when the board has no backpack or shows another one
//                  than the ticks were made on; otherwise the ticked cells open, the count goes to
//                  0 (which unlocks items and hides every box) and items are unlocked
//
// A box is cleared whenever it is hidden, and before it is shown again, so a tick never comes back
// by itself. Enabling the agent picks up a count set while it was away; disabling it hides every
// box.
#include <unordered_set>
#include <vector>

#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Backpack/ManageBackpackAgent.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class BackpackExpandAgent : public platform::Component {
 public:
  // Scene data.
  platform::Handle<ManageBackpackAgent> _agent;
  Tesk::Tools::GameEvent* _refreshExpandSlot = nullptr;
  Tesk::Tools::GameEvent* _applyExpandSlot = nullptr;
  Tesk::Tools::GameEventBool* _enableCompelteButton = nullptr;
  Tesk::Tools::RuntimeVariableInt* _expandSlotCount = nullptr;
  Tesk::Tools::RuntimeVariableBool* _interactable = nullptr;
  // Set to whether cells remain to be opened, on every count change; optional.
  Tesk::Tools::RuntimeVariableBool* _isExpandMode = nullptr;

  void ChangedCallbackExpandSlotCount(int slotCount);
  void RefreshExpandSlot();
  void ApplyExpandSlot();

  // The ticked InActive cells, in index order, in a list the next call refills.
  const std::vector<BackpackSlotAgent*>& GetEnableExpandSlot();
  int GetEnableExpandSlotCount();
  // Whether an Active cell can be reached through the neighbours, passing ticked cells only.
  bool CheckValidateSlot(const std::vector<BackpackSlotAgent*>& neighbors);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OnCountChanged(const int& slotCount) { ChangedCallbackExpandSlotCount(slotCount); }
  int NeedCount() const { return _expandSlotCount != nullptr ? _expandSlotCount->Value() : 0; }
  // The board's cells, or null without a board.
  const std::vector<BackpackSlotAgent*>* Cells() const;
  // Whether every cell of the board is bound to the cell of the backpack it shows.
  bool IsBound() const;
  // One pass of the refresh; true when a tick was taken away during it.
  bool RefreshPass();
  void HideAll();
  // The InActive cells from which the open area can be reached through closed cells.
  int ReachableClosedCount() const;

  std::vector<BackpackSlotAgent*> _tempExpandSlots;
  std::unordered_set<const BackpackSlotAgent*> _tempValidateSlots;
  // The backpack the ticks on screen were made on.
  const Core::Backpack* _tickedBackpack = nullptr;
  // What the board showed at the last refresh.
  const Core::Backpack* _seenBackpack = nullptr;
  bool _seenBound = false;
  bool _seenBuilt = false;
  Tesk::Tools::RuntimeVariableInt* _listeningToCount = nullptr;
  Tesk::Tools::GameEvent* _listeningToApply = nullptr;
  Tesk::Tools::GameEvent* _listeningToRefresh = nullptr;
};

}  // namespace Vorlen::Core
