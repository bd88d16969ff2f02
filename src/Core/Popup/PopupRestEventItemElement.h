#pragma once
// One choice of the rest popup: an item view, its selection highlight and its take control.
//
//   SetItem(item)          with an item: the view shows it, chain cells hidden; without: hidden
//   OnSelectItem()         highlight on, chain cells lit; the tooltip opens 0.3 s later
//                          (scaled) unless the choice was let go of meanwhile
//   OnDeSelectItem()       chain cells unlit, the tooltip closes, highlight off
//   OnClickAcquireItem()   when the popup still takes a pick: deselects, raises the acquire
//                          request with the item once, and 0.5 s later (scaled) closes the popup
//                          if it is still open
// The popup takes one pick per opening (see PopupBattleRestEvent::TryTakePick), so a second
// tap, or both choices tapped in one frame, acquires nothing more.
#include "Core/Item/VorlenItem.h"
#include "Core/Item/VorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class PopupBattleRestEvent;

class PopupRestEventItemElement : public platform::Component {
 public:
  // Scene data.
  GameEventVorlenItemAgent* _showItemTooltip = nullptr;
  GameEventVorlenItemData* _acquireItemEvent = nullptr;
  Tesk::Tools::GameEventBase<>* _closePopupEvent = nullptr;
  platform::Handle<VorlenItemAgent> _itemAgent;
  platform::Handle<platform::Node> _onSelectItem;
  // The popup this choice belongs to, which admits one pick per opening.
  platform::Handle<PopupBattleRestEvent> _restEvent;
  // Seconds of game time from a pick to the popup's closing, and from a selection to its tooltip.
  float _acquireDelay = 0.5f;
  float _showTooltipDelay = 0.3f;
  // The room the item view has on its choice, in canvas units: an offered item is scaled to
  // fill it, at most by _maxItemScale. Zero leaves the view at its own size.
  platform::Vec2 _itemRoom{0, 0};
  float _maxItemScale = 1;

  // Offers a new item of the definition at rotation 0 (kept by this choice), or hides the
  // choice for none.
  void SetItem(const GameAssets::VorlenItemDataAsset* itemData);
  const VorlenItem* OfferedItem() const { return _hasItem ? &_item : nullptr; }
  bool IsSelected() const { return _selected; }

  void OnSelectItem();
  void OnDeSelectItem();
  void OnClickAcquireItem();

 private:
  platform::Task<> ShowTooltipLater(int selection);
  platform::Task<> ClosePopupLater();
  void DisplayChainCells(bool lit);
  void FitItemView(VorlenItemAgent& view) const;

  VorlenItem _item;
  bool _hasItem = false;
  bool _selected = false;
  // Counts selections, so a tooltip due for an earlier one is not shown.
  int _selection = 0;
};

}  // namespace Vorlen::Core
