#pragma once
// The touch handler of one manage-screen item: it turns a press on the selected item into a tap,
// drag steps and a drop, raised for the manage phase with screen points.
//
//   idle -> pressed    pointer down on this item (primary touch only) while items are unlocked,
//                      the item is touchable, it is the selected item and no press is running
//   pressed: each move of the touch more than DragThreshold (10) pixels from the press point
//                      sets the shared drag flag (that move raises nothing); every later move
//                      raises a drag step with the item's target position: the touch point
//                      plus the offset between the item and the finger at the press
//   release            a drop (drag flag set) or a tap, with the release point; the drop is
//                      raised before the flag is cleared; then idle
//   second touch lifted while the selected item is dragged: the item turns a quarter and a
//                      drag step is raised at once, so the drop zones test the turned item
//
// Every item has its own handler on the same touch controls; only the one with a press in
// progress acts. A handler switched off in the middle of a press ends the press there: a drag is
// dropped where it is (so the item lands in a zone or goes back, and never stays in neither),
// the drag flag drops, and the item is no longer selected.
#include "CustomSO/Variable/RuntimeVariableVorlenItemAgent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/InputAction.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class ManageGameItemAgent;

class ManageItemEventHandler : public platform::Component, public platform::IPointerDownHandler {
 public:
  // Pixels the touch must move beyond before a press becomes a drag (exactly 10 does not).
  static constexpr float DragThreshold = 10.0f;

  // Scene data.
  platform::Handle<ManageGameItemAgent> gameItemAgent;
  Tesk::Tools::RuntimeVariableBool* _interactableItem = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isDragging = nullptr;
  GameAssets::RuntimeVariableVorlenItemAgent* _selectItem = nullptr;
  Tesk::Tools::GameEventVector2* _selectItemAgentEvent = nullptr;
  Tesk::Tools::GameEventVector2* _dragItemAgentEvent = nullptr;
  Tesk::Tools::GameEventVector2* _dropItemAgentEvent = nullptr;
  platform::Handle<platform::FeedbackPlayer> _viveEffect;
  platform::InputAction _touchPress{platform::InputControl::PrimaryPress};
  platform::InputAction _touchDrag{platform::InputControl::PrimaryPosition};
  platform::InputAction _rotPress{platform::InputControl::SecondaryPress};

  void SetTouchable(bool isTouchable) { _isTouchable = isTouchable; }
  bool IsTouchable() const { return _isTouchable; }
  bool IsDragging() const { return _isDragging != nullptr && _isDragging->Value(); }
  bool IsSelect() const { return _isSelect; }
  platform::Vec2 OriginPosition() const { return _originPosition; }

  void OnPointerDown(platform::PointerEventData& eventData) override;

 protected:
  virtual void OnPointerDownEvent(const platform::PointerEventData& eventData);
  virtual void OnPointerUpEvent(const platform::InputAction::CallbackContext& context);
  virtual void OnDragEvent(const platform::InputAction::CallbackContext& context);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnRotateEvent();
  bool IsSelectedItem() const;
  void SetDragging(bool dragging);
  // Ends a press whatever its state: the drop (when dragging) with `point`, then idle.
  void EndPress(platform::Vec2 point, bool raiseTap);
  platform::Vec2 DragTarget(platform::Vec2 touch) const { return touch + (_originPosition - _pointerDownPosition); }

  bool _isSelect = false;
  bool _isTouchable = true;
  // A release is being handled: what it raises may switch this handler off (a sold item), and
  // that must not end the press a second time.
  bool _isReleasing = false;
  platform::Vec2 _originPosition;
  platform::Vec2 _pointerDownPosition;
  int _releaseId = -1;
  int _dragId = -1;
  int _rotateId = -1;
};

}  // namespace Vorlen::Core
