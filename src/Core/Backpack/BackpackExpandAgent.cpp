/*
 * Runs the choice of which closed cells a bag opens. A new count, a refresh event or a change that
 * Update notices on the board leads to RefreshExpandSlot, which works out the tick boxes from the
 * cells' own state and reports whether enough are ticked. Applying opens the ticked cells and sets
 * the count to 0, which leads back to the refresh. The ticks live in the cells' toggles; the agent
 * remembers which backpack they were made on, so that a switch of backpack clears them.
 */
#include "Core/Backpack/BackpackExpandAgent.h"

#include <string>

#include "StateChannels/Listener.h"
#include "platform/util/Log.h"

namespace Vorlen::Core {

namespace {

// The binding is tested first, so a cell the board has let go of is never taken for closed.
bool IsClosed(const BackpackSlotAgent& cell) {
  return cell.GetBackpackSlot() != nullptr && cell.Status() == BackpackSlotStatus::InActive;
}

bool IsTicked(const BackpackSlotAgent& cell) { return IsClosed(cell) && cell.IsExpandEnable(); }

// Shown, or holding a tick behind a look that hid it.
bool HasBox(const BackpackSlotAgent& cell) {
  const platform::Toggle* toggle = cell._expandToggle.Get();
  return cell.IsExpandActivate() || (toggle != nullptr && toggle->IsOn());
}

}  // namespace

void BackpackExpandAgent::OnEnable() {
  if (_expandSlotCount != nullptr) {
    // Remembered apart from the scene field, so OnDisable unsubscribes from this same object even
    // if the field has been pointed elsewhere by then.
    _listeningToCount = _expandSlotCount;
    _listeningToCount->AddListener(Tesk::Tools::Listener<int>::Of<&BackpackExpandAgent::OnCountChanged>(this));
  }
  if (_applyExpandSlot != nullptr) {
    _listeningToApply = _applyExpandSlot;
    _listeningToApply->AddListener(Tesk::Tools::Listener<>::Of<&BackpackExpandAgent::ApplyExpandSlot>(this));
  }
  if (_refreshExpandSlot != nullptr) {
    _listeningToRefresh = _refreshExpandSlot;
    _listeningToRefresh->AddListener(Tesk::Tools::Listener<>::Of<&BackpackExpandAgent::RefreshExpandSlot>(this));
  }
  // A bag acquired while the manage screen was away (a rest-event pick) still opens its cells.
  if (NeedCount() > 0) ChangedCallbackExpandSlotCount(NeedCount());
}

void BackpackExpandAgent::OnDisable() {
  if (_listeningToCount != nullptr)
    _listeningToCount->RemoveListener(Tesk::Tools::Listener<int>::Of<&BackpackExpandAgent::OnCountChanged>(this));
  if (_listeningToApply != nullptr)
    _listeningToApply->RemoveListener(Tesk::Tools::Listener<>::Of<&BackpackExpandAgent::ApplyExpandSlot>(this));
  if (_listeningToRefresh != nullptr)
    _listeningToRefresh->RemoveListener(Tesk::Tools::Listener<>::Of<&BackpackExpandAgent::RefreshExpandSlot>(this));
  _listeningToCount = nullptr;
  _listeningToApply = nullptr;
  _listeningToRefresh = nullptr;
  HideAll();
}

void BackpackExpandAgent::Update() {
  // The board binds its cells some frames after it is given a backpack, and may be given another
  // one, or the same one again (its cells are unbound and bound anew between two frames): the
  // boxes follow what it shows.
  const ManageBackpackAgent* board = _agent.Get();
  const Core::Backpack* shown = board != nullptr ? board->Backpack : nullptr;
  const bool built = board != nullptr && board->Initialized();
  if (NeedCount() > 0 && (shown != _seenBackpack || IsBound() != _seenBound || built != _seenBuilt)) RefreshExpandSlot();
}

const std::vector<BackpackSlotAgent*>* BackpackExpandAgent::Cells() const {
  const ManageBackpackAgent* board = _agent.Get();
  return board != nullptr ? &board->BackpackSlotAgents() : nullptr;
}

bool BackpackExpandAgent::IsBound() const {
  const ManageBackpackAgent* board = _agent.Get();
  if (board == nullptr || board->Backpack == nullptr || board->BackpackSlotAgents().empty()) return false;
  const std::vector<BackpackSlotAgent*>& cells = board->BackpackSlotAgents();
  for (size_t i = 0; i < cells.size(); ++i)
    if (cells[i] == nullptr || cells[i]->GetBackpackSlot() != board->Backpack->GetSlot(static_cast<int>(i))) return false;
  return true;
}

void BackpackExpandAgent::ChangedCallbackExpandSlotCount(int slotCount) {
  // Both flags are set before the refresh because the refresh may lower the count and so run this
  // method again inside itself. With a count of 3 and no reachable cell, the inner run unlocks the
  // items for 0; flags written after the refresh would lock them again for the outer 3.
  if (_interactable != nullptr) _interactable->SetValue(slotCount <= 0);
  if (_isExpandMode != nullptr) _isExpandMode->SetValue(slotCount > 0);
  RefreshExpandSlot();
}

// Floods outwards from the Active cells through closed ones, whatever their ticks, and counts a
// cell when it first enters the reached set. In a lone row of Active, closed, closed, Disabled,
// closed the result is 2, as the Disabled cell stops the flood.
int BackpackExpandAgent::ReachableClosedCount() const {
  const std::vector<BackpackSlotAgent*>* cells = Cells();
  if (cells == nullptr) return 0;
  std::unordered_set<const BackpackSlotAgent*> reached;
  std::vector<const BackpackSlotAgent*> frontier;
  for (const BackpackSlotAgent* cell : *cells)
    if (cell != nullptr && cell->GetBackpackSlot() != nullptr && cell->Status() == BackpackSlotStatus::Active)
      frontier.push_back(cell);
  int count = 0;
  while (!frontier.empty()) {
    const BackpackSlotAgent* cell = frontier.back();
    frontier.pop_back();
    for (const BackpackSlotAgent* next : cell->Neighbors()) {
      if (next == nullptr || !IsClosed(*next) || !reached.insert(next).second) continue;
      ++count;
      frontier.push_back(next);
    }
  }
  return count;
}

// Searches depth first, going on through ticked cells alone. The visited set is shared by the
// whole recursion, which stops two ticked neighbours from calling each other forever; it must be
// cleared before each new search, or cells seen by the last one are skipped.
bool BackpackExpandAgent::CheckValidateSlot(const std::vector<BackpackSlotAgent*>& neighbors) {
  for (BackpackSlotAgent* neighbor : neighbors) {
    if (neighbor == nullptr || !_tempValidateSlots.insert(neighbor).second) continue;
    if (neighbor->GetBackpackSlot() == nullptr) continue;
    if (neighbor->Status() == BackpackSlotStatus::Active) return true;
    if (IsTicked(*neighbor) && CheckValidateSlot(neighbor->Neighbors())) return true;
  }
  return false;
}

const std::vector<BackpackSlotAgent*>& BackpackExpandAgent::GetEnableExpandSlot() {
  _tempExpandSlots.clear();
  if (const std::vector<BackpackSlotAgent*>* cells = Cells())
    for (BackpackSlotAgent* cell : *cells)
      if (cell != nullptr && IsTicked(*cell)) _tempExpandSlots.push_back(cell);
  return _tempExpandSlots;
}

int BackpackExpandAgent::GetEnableExpandSlotCount() { return static_cast<int>(GetEnableExpandSlot().size()); }

bool BackpackExpandAgent::RefreshPass() {
  const std::vector<BackpackSlotAgent*>* cells = Cells();
  if (cells == nullptr) return false;
  const int need = NeedCount();
  // Counted once, before the cells are walked, so a tick lost further down still counts for the
  // rest of this pass; the return value asks for another pass to put that right. With a need of 2
  // and 2 ticks, unticked boxes hide while the ticked ones stay, so the player can still untick
  // them.
  const size_t ticked = GetEnableExpandSlot().size();
  bool untickedAny = false;
  for (BackpackSlotAgent* cell : *cells) {
    if (cell == nullptr || cell->Status() == BackpackSlotStatus::Active) continue;
    const bool wasTicked = IsTicked(*cell);
    bool show = false;
    if (need > 0 && IsClosed(*cell)) {
      _tempValidateSlots.clear();
      show = CheckValidateSlot(cell->Neighbors()) && (wasTicked || ticked < static_cast<size_t>(need));
    }
    if (!show) {
      if (HasBox(*cell)) cell->DisplayExpandSlot(false);
      untickedAny = untickedAny || wasTicked;
    } else if (!cell->IsExpandActivate()) {
      // A box hidden some other way (the cell's look changed with its status) may still hold its
      // old tick; it comes back empty.
      cell->DisplayExpandSlot(false);
      cell->DisplayExpandSlot(true);
    }
  }
  return untickedAny;
}

void BackpackExpandAgent::RefreshExpandSlot() {
  const ManageBackpackAgent* board = _agent.Get();
  const Core::Backpack* shown = board != nullptr ? board->Backpack : nullptr;
  _seenBackpack = shown;
  _seenBound = IsBound();
  _seenBuilt = board != nullptr && board->Initialized();
  // Ticks made on a backpack the board no longer shows never count for this one.
  if (shown != _tickedBackpack) {
    HideAll();
    _tickedBackpack = shown;
  }

  const int need = NeedCount();
  // The count is checked just when the cells are bound. Unbound cells are neither open nor closed,
  // so the reachable number would be 0 and the bag's cells would be lost while the board is still
  // waiting to bind.
  if (need > 0 && _seenBound && _expandSlotCount != nullptr) {
    const int reachable = ReachableClosedCount();
    if (reachable < need) {
      platform::Log::Warning("[BackpackExpandAgent] only " + std::to_string(reachable) + " closed cells can reach the open area; the bag opens " +
                             std::to_string(reachable) + " instead of " + std::to_string(need));
      // Setting the count runs the count change, and with it this refresh, again.
      _expandSlotCount->SetValue(reachable);
      // The inner refresh has done the work with the lowered count, while `need` here still holds
      // the old one. Going on with 5 after a cut to 3 would report the button as unusable even
      // with 3 ticks.
      return;
    }
  }

  // Each pass can cut ticked cells off the open area; the next pass sees the ticks that are left.
  const size_t passes = Cells() != nullptr ? Cells()->size() + 1 : 1;
  // Another pass runs just when a ticked cell has lost its place. One pass per cell and a last
  // quiet one, 49 for 48 cells, bound the loop.
  for (size_t pass = 0; pass < passes; ++pass)
    if (!RefreshPass()) break;
  if (_enableCompelteButton != nullptr) _enableCompelteButton->RaiseEvent(GetEnableExpandSlotCount() >= need);
}

void BackpackExpandAgent::ApplyExpandSlot() {
  ManageBackpackAgent* board = _agent.Get();
  // A refresh here clears ticks made on another backpack. It may also lower the count, so the
  // count is read after it.
  if (board != nullptr && board->Backpack != _tickedBackpack) RefreshExpandSlot();
  const int need = NeedCount();
  // A copy, because a refresh refills the list behind the returned reference, and opening cells or
  // hiding boxes may raise one during the loop.
  const std::vector<BackpackSlotAgent*> selection = GetEnableExpandSlot();
  if (static_cast<int>(selection.size()) != need || (need > 0 && (board == nullptr || board->Backpack == nullptr))) {
    platform::Log::Error("Invalid Slot Count");
    return;
  }
  // Without a board the test above lets through just a count of 0 with no ticks, so the loop that
  // uses `board` has nothing to run on.
  const std::vector<BackpackSlotAgent*>& cells = board != nullptr ? board->BackpackSlotAgents() : selection;
  for (BackpackSlotAgent* cell : selection) {
    // The box goes first, so the open cell keeps no tick behind its open look.
    cell->DisplayExpandSlot(false);
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i] == cell) board->Backpack->OpenSlot(static_cast<int>(i));
  }
  if (_expandSlotCount != nullptr) _expandSlotCount->SetValue(0);
  // Without a count variable no count change runs, so the unlock is also written here.
  if (_interactable != nullptr) _interactable->SetValue(true);
}

void BackpackExpandAgent::HideAll() {
  if (const std::vector<BackpackSlotAgent*>* cells = Cells())
    for (BackpackSlotAgent* cell : *cells)
      if (cell != nullptr && HasBox(*cell)) cell->DisplayExpandSlot(false);
}

}  // namespace Vorlen::Core
