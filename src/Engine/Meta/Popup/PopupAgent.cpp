/*
 * Opens and closes popups held in a table of handles, skipping entries whose popup no longer
 * exists. Which popup is open is never recorded here: each decision scans the table for activated
 * entries. The opening and closing paths call SetFlags before OnOpenPopup, because SetFlags works
 * out the coming state from the present activation and the announced change.
 */
#include "Engine/Meta/Popup/PopupAgent.h"

#include <climits>

#include "StateChannels/Listener.h"

namespace Tesk::Engine::Meta {

namespace {
// A popup ranked at this number is never the topmost one.
constexpr int kNoPriority = INT_MAX;
}  // namespace

bool PopupAgent::TryGetActivePopup(PopupBehaviour*& popup) const {
  PopupBehaviour* candidate = nullptr;
  int best = kNoPriority;
  for (const auto& [type, handle] : _popups) {
    PopupBehaviour* entry = handle.Get();
    if (entry == nullptr || !entry->IsActivated()) continue;
    if (entry->Priority() < best) {
      candidate = entry;
      best = entry->Priority();
    }
  }
  if (candidate == nullptr) return false;
  popup = candidate;
  return true;
}

void PopupAgent::OpenPopup(PopupType popupType) {
  if (_isPopupAble != nullptr && !_isPopupAble->Value()) return;
  const platform::Handle<PopupBehaviour>* entry = _popups.Find(popupType);
  PopupBehaviour* popup = entry != nullptr ? entry->Get() : nullptr;
  if (popup == nullptr || !popup->Initialized()) return;
  PopupBehaviour* topmost = nullptr;
  // With a popup of priority 2 on top, a request of priority 2 or 3 is refused and one of priority
  // 1 opens. Equality also refuses a second request for the popup already on top.
  if (TryGetActivePopup(topmost) && popup->Priority() >= topmost->Priority()) return;

  // The popup's handle is kept: closing the others or the popup's own enable handler may
  // destroy objects of the scene.
  platform::Handle<PopupBehaviour> requested(popup);
  // Read before the flags are set and popups close, since either may run code that destroys the
  // popup.
  const bool closeAll = popup->CloseAllPopups;
  SetFlags({.Opening = popup, .ClosingAll = closeAll});
  if (closeAll) DeactivateAll();
  if (requested) requested->OnOpenPopup(true);
}

void PopupAgent::ClosePopup() {
  PopupBehaviour* topmost = nullptr;
  const bool found = TryGetActivePopup(topmost);
  // Runs even when nothing was found, so both flags are still refreshed.
  SetFlags({.Closing = found ? topmost : nullptr});
  if (found) topmost->OnOpenPopup(false);
}

void PopupAgent::CloseAllPopup() {
  SetFlags({.ClosingAll = true});
  DeactivateAll();
}

void PopupAgent::DeactivateAll() {
  // Each handle is resolved at its turn, so a popup destroyed by an earlier one's closing is
  // skipped.
  for (const auto& [type, handle] : _popups)
    if (PopupBehaviour* popup = handle.Get()) popup->OnOpenPopup(false);
}

void PopupAgent::SetFlags(const Change& change) {
  bool anyOpen = false;
  bool joystickOff = false;
  for (const auto& [type, handle] : _popups) {
    PopupBehaviour* popup = handle.Get();
    if (popup == nullptr) continue;
    // The opening popup is tested first so that it counts as open even when ClosingAll is set.
    const bool openAfter = popup == change.Opening ||
                           (popup != change.Closing && !change.ClosingAll && popup->IsActivated());
    if (!openAfter) continue;
    anyOpen = true;
    joystickOff = joystickOff || popup->DisableJoystick;
  }
  if (_enabledJoystick != nullptr) _enabledJoystick->SetValue(!joystickOff);
  if (_popupIsOpen != nullptr) _popupIsOpen->SetValue(anyOpen);
}

// With no popup active, this close gives the flags their starting values: joystick enabled,
// popup-open false.
void PopupAgent::Awake() { ClosePopup(); }

void PopupAgent::OnEnable() {
  _listeningToOpen = _openPopup;
  _listeningToClose = _closePopup;
  if (_listeningToOpen != nullptr)
    _listeningToOpen->AddListener(Tools::Listener<PopupType>::Of<&PopupAgent::OpenPopup>(this));
  if (_listeningToClose != nullptr)
    _listeningToClose->AddListener(Tools::Listener<>::Of<&PopupAgent::ClosePopup>(this));
}

void PopupAgent::OnDisable() {
  if (_listeningToOpen != nullptr)
    _listeningToOpen->RemoveListener(Tools::Listener<PopupType>::Of<&PopupAgent::OpenPopup>(this));
  if (_listeningToClose != nullptr)
    _listeningToClose->RemoveListener(Tools::Listener<>::Of<&PopupAgent::ClosePopup>(this));
  _listeningToOpen = nullptr;
  _listeningToClose = nullptr;
}

}  // namespace Tesk::Engine::Meta
