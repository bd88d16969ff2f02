#pragma once
// What the event system tells pointer handlers. Positions are screen pixels, y up.
//
// The data belongs to the event system and lives as long as the press; a handler reads it
// during its call and copies what it needs. Objects are held by weak handles, so a handler can
// test them even after a node was destroyed.
#include "platform/core/Object.h"
#include "platform/util/Math.h"

namespace platform {

class Graphic;
class Node;

enum class PointerButton { Left, Right, Middle };

// One graphic under a screen point.
struct RaycastResult {
  Handle<Node> HitNode;
  Handle<Graphic> HitGraphic;
  Vec2 ScreenPosition;
  Vec2 WorldPosition;
  // Drawing order inside the canvas layer: a higher depth lies in front.
  int Depth = 0;
  // The canvas layer's sorting order; there are no sorting layers, so SortingLayer stays 0.
  int SortingLayer = 0;
  int SortingOrder = 0;
  // Position in the list RaycastAll returned (0 is the top-most).
  int Index = 0;

  bool IsValid() const { return static_cast<bool>(HitNode); }
};

struct PointerEventData {
  int PointerId = 0;
  PointerButton Button = PointerButton::Left;
  Vec2 Position;
  // Movement since the previous event of this pointer.
  Vec2 Delta;
  Vec2 PressPosition;
  Vec2 ScrollDelta;

  // The node under the pointer that took the enter event.
  Handle<Node> PointerEnter;
  // The node whose handler took the press (a pointer-down handler, else a click handler).
  Handle<Node> PointerPress;
  // The node the ray hit at the press, whether or not it handles anything.
  Handle<Node> RawPointerPress;
  // The node whose click handler would take a click.
  Handle<Node> PointerClick;
  // The node whose drag handler takes this press's drag.
  Handle<Node> PointerDrag;
  RaycastResult PointerCurrentRaycast;
  RaycastResult PointerPressRaycast;

  bool Dragging = false;
  bool EligibleForClick = false;
  int ClickCount = 0;
  double ClickTime = 0;  // unscaled seconds
  bool UseDragThreshold = true;

  // A handler marks the event as used; the event system resets the mark for each event.
  bool Used = false;
  void Use() { Used = true; }
  bool IsPointerMoving() const { return Delta.x != 0 || Delta.y != 0; }
};

}  // namespace platform
