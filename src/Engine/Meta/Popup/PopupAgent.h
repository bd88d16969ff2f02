#pragma once
// The popups of one scene: a table from popup type to popup, opened and closed on the shared
// events, never directly.
//
//   popup-state event (type)  OpenPopup:  refused while popups are not allowed, for a type the
//                             table lacks, for a popup not Initialized, or when an open popup
//                             ranks at least as high (its Priority number is not greater); else
//                             (after closing every popup of the table, for a CloseAllPopups one)
//                             the popup is activated over whatever is open
//   close event               ClosePopup: deactivates the topmost open popup only
//
// The topmost open popup has the smallest Priority number; among equals the first in table
// order wins, and a popup of priority 2147483647 is never found.
//
// Every open and close sets the two shared flags for the popups that will be open once it is
// done, before any popup is activated or deactivated, so a popup's opening and closing work
// already reads them: the popup-open flag reads true while any popup of the table is open, the
// joystick-enabled flag reads false while any open popup asks for the joystick to be off. So
// closing the top one of two open popups leaves the popup-open flag true. Each change sets both
// flags (setting always notifies), the joystick flag first.
//
// When the agent wakes it performs a close, so popups are authored inactive. While enabled it
// listens to both events; disabling it removes its own two listeners and leaves every other
// listener of the shared close event in place.
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "Engine/Meta/Popup/PopupType.h"
#include "StateChannels/GameEventBase.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "StateChannels/VariableBase.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Tesk::Engine::Meta {

class PopupAgent : public platform::Component {
 public:
  // Scene data.
  Tools::VariableBase<bool>* _enabledJoystick = nullptr;
  Tools::VariableBase<bool>* _popupIsOpen = nullptr;
  // Popups open only while this reads true (or when it is not set).
  Tools::RuntimeVariableBool* _isPopupAble = nullptr;
  GameEventPopupState* _openPopup = nullptr;
  Tools::GameEventBase<>* _closePopup = nullptr;
  Tools::SerializeDictionary<PopupType, platform::Handle<PopupBehaviour>> _popups;

  void OpenPopup(PopupType popupType);
  void ClosePopup();
  // Sets the flags for no popup open, then deactivates every popup of the table, in table order.
  void CloseAllPopup();
  // The topmost open popup; false (and popup untouched) when none is open.
  bool TryGetActivePopup(PopupBehaviour*& popup) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // What an open or close is about to do to the table.
  struct Change {
    const PopupBehaviour* Opening = nullptr;
    const PopupBehaviour* Closing = nullptr;
    bool ClosingAll = false;
  };

  void DeactivateAll();
  // Sets both flags for the popups open once `change` is done.
  void SetFlags(const Change& change);

  // The events the listeners were added to, so a field changed meanwhile leaves nothing behind.
  GameEventPopupState* _listeningToOpen = nullptr;
  Tools::GameEventBase<>* _listeningToClose = nullptr;
};

}  // namespace Tesk::Engine::Meta
