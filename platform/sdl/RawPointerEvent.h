#pragma once
// A press, drag or release as the window reports it, before the UI decides what it hits.
// The mouse is touch 0 with its left button and touch 1 with its right one (the second finger
// that turns a dragged item); fingers on a touch screen get the lowest free ids, the first on
// the left button and the others on the right, so both inputs look alike to the UI.
#include "platform/util/Math.h"

namespace platform {

enum class PointerKind { Down, Move, Up };
enum class RawPointerButton { Left, Right };

struct RawPointerEvent {
  PointerKind Kind = PointerKind::Down;
  int Id = 0;
  RawPointerButton Button = RawPointerButton::Left;
  Vec2 Position;  // screen pixels, y up, origin bottom-left
};

}  // namespace platform
