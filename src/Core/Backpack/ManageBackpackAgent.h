#pragma once
// The player's backpack board in the manage phase: it takes dropped item views and tints the
// cells under a dragged one.
//
// SetEquipmentItem(view), the drop:
//   1. the cells under the view's Equip markers; refused when a marker lies over no cell or a
//      cell is not Active (nothing changes then)
//   2. items lying on those cells leave the backpack, and their views go to storage
//   3. the view snaps onto the grid, its chain cells are read, the item is recorded
//   4. the items its lit chain markers point at play their feedback; the equip sound plays
// The coin count follows the shared coin variable while the board is enabled, shown at once on
// enabling and on every change.
// DisplayValidateSlot(view), each drag step: the Active cells under the Equip markers turn green
// when the drop would fit without moving anything, red otherwise.
#include <functional>
#include <vector>

#include "Audio/AudioController.h"
#include "Core/Backpack/BackpackAgent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class ManageBackpackAgent : public BackpackAgent {
 public:
  // Scene data.
  AudioController* _sfxEquipEvent = nullptr;
  Tesk::Tools::RuntimeVariableInt* _displayCoin = nullptr;
  platform::Handle<platform::Text> _coinText;
  // Fills the list with every item view of the manage screen, backpack and storage alike, in
  // the order of the screen's item-view collection. Unset, covered items leave the backpack
  // without their views being moved, and no chain feedback plays.
  std::function<void(std::vector<IBackpackItemView*>&)> collectionVorlenGameItemAgent;

  // True when the view was placed.
  bool SetEquipmentItem(IBackpackItemView& view);
  bool OnItemDropEvent(IBackpackItemView& view) { return SetEquipmentItem(view); }
  void DisplayValidateSlot(IBackpackItemView& view);
  // The count in plain decimal digits.
  void RefreshCoinText(int coin);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  IBackpackItemView* FindView(const std::string& entityId);

  std::vector<IBackpackItemView*> _tempItemViews;
  std::vector<BackpackSlotAgent*> _tempMatchBackpackSlots;
};

}  // namespace Vorlen::Core
