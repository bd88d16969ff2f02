/*
 * Collects pointer events in one static list until they are drained. The helpers for each kind
 * build an event and go through Push, where non-finite positions and scroll deltas are rejected.
 * Nothing is locked, so pushing and draining belong on one thread.
 */
#include "platform/ui/InputQueue.h"

#include <cmath>

namespace platform {
namespace {
std::vector<PointerInputEvent>& Queue() {
  static std::vector<PointerInputEvent> queue;
  return queue;
}
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void InputQueue::Push(const PointerInputEvent& event) {
  if (!Finite(event.Position) || !Finite(event.ScrollDelta)) return;
  Queue().push_back(event);
}

void InputQueue::PushPointerDown(Vec2 position, int pointerId, PointerButton button) {
  Push({PointerEventKind::Down, position, pointerId, button, {}});
}

void InputQueue::PushPointerMove(Vec2 position, int pointerId) {
  Push({PointerEventKind::Move, position, pointerId, PointerButton::Left, {}});
}

void InputQueue::PushPointerUp(Vec2 position, int pointerId, PointerButton button) {
  Push({PointerEventKind::Up, position, pointerId, button, {}});
}

void InputQueue::PushScroll(Vec2 position, Vec2 delta, int pointerId) {
  Push({PointerEventKind::Scroll, position, pointerId, PointerButton::Left, delta});
}

// Swapping empties the queue before the caller handles the batch, so events pushed during that
// work wait for the next drain.
std::vector<PointerInputEvent> InputQueue::Drain() {
  std::vector<PointerInputEvent> out;
  out.swap(Queue());
  return out;
}

size_t InputQueue::Size() { return Queue().size(); }
void InputQueue::Clear() { Queue().clear(); }

}  // namespace platform
