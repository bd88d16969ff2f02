#pragma once
// Raw pointer events, queued by whoever owns the input devices (the SDL backend, a test, a
// scripted player) and applied in the next Input phase of the frame, one by one in push order.
//
// Pointer ids: 0 is the mouse, or the first finger; 1 and up are further fingers. The mouse's
// right button and any further finger make the second touch.
#include <cstddef>
#include <vector>

#include "platform/ui/PointerEventData.h"
#include "platform/util/Math.h"

namespace platform {

enum class PointerEventKind { Down, Move, Up, Scroll };

struct PointerInputEvent {
  PointerEventKind Kind = PointerEventKind::Move;
  Vec2 Position;
  int PointerId = 0;
  PointerButton Button = PointerButton::Left;
  Vec2 ScrollDelta;
};

class InputQueue {
 public:
  static void PushPointerDown(Vec2 position, int pointerId = 0, PointerButton button = PointerButton::Left);
  static void PushPointerMove(Vec2 position, int pointerId = 0);
  static void PushPointerUp(Vec2 position, int pointerId = 0, PointerButton button = PointerButton::Left);
  static void PushScroll(Vec2 position, Vec2 delta, int pointerId = 0);
  // Events with a position that is not a finite number are dropped.
  static void Push(const PointerInputEvent& event);

  static std::vector<PointerInputEvent> Drain();
  static size_t Size();
  static void Clear();
};

}  // namespace platform
