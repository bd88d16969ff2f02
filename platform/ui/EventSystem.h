#pragma once
// Turns pointer events into calls on the handlers of the canvas elements under the pointer.
//
// The last enabled event system is the current one; the Input phase hands it every queued
// pointer event in order. Per pointer and button:
//
//   down    raycast; enter/exit; IPointerDownHandler up from the hit node (the node that takes
//           it is the pressed node; without one, the click handler's node is); the click
//           handler and the drag handler above the hit are remembered;
//           IInitializePotentialDragHandler on the drag handler
//   move    raycast; enter/exit; once the pointer is more than DragThreshold pixels from where
//           it was pressed: IBeginDragHandler on the drag node, and the press can no longer
//           click (a pressed node that is not the drag node gets its IPointerUpHandler now);
//           while dragging, IDragHandler on every move
//   up      a move to the release point first when it moved; IPointerUpHandler on the pressed
//           node; IPointerClickHandler when the release is over the node that would have
//           clicked at the press and no drag began; IDropHandler up from the hit when dragging;
//           IEndDragHandler on the drag node
//   scroll  IScrollHandler up from the hit node
//
// A down for a button that is already down, and an up for one that is not, are ignored.
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class EventSystem : public Component {
 public:
  // Pixels the pointer must move beyond before a press becomes a drag.
  float DragThreshold = 10;
  // Unscaled seconds between presses that count as one multi-click.
  float MultiClickTime = 0.3f;

  static EventSystem* Current();

  // Every raycast-target graphic under the event's position, top-most first, honouring canvas
  // groups that do not block raycasts, masks and inactive nodes.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  static void RaycastAllAt(Vec2 screenPoint, std::vector<RaycastResult>& results);
  // Whether any raycast target lies under the pointer's last position.
  bool IsPointerOverUI(int pointerId = 0) const;

  void ProcessEvent(const PointerInputEvent& event);
  // The press data of a pointer's button, or null when the button is not down.
  const PointerEventData* PressData(int pointerId = 0, PointerButton button = PointerButton::Left) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Press {
    PointerEventData Data;
  };
  using Key = std::pair<int, int>;

  RaycastResult RaycastFirst(Vec2 position) const;
  void UpdateHover(int pointerId, PointerEventData& data);
  void ProcessDown(const PointerInputEvent& e);
  void ProcessMove(int pointerId, Vec2 position);
  void ProcessUp(const PointerInputEvent& e);
  void ProcessScroll(const PointerInputEvent& e);
  void ProcessDrag(PointerEventData& data);

  std::map<Key, Press> _presses;
  std::map<int, Vec2> _lastPosition;
  std::map<int, std::vector<Handle<Node>>> _hovered;
  struct ClickRecord {
    Handle<Node> Target;
    double At = 0;
    int Count = 0;
  };
  std::map<Key, ClickRecord> _lastClick;
};

}  // namespace platform
