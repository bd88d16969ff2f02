#pragma once
// Tween shortcuts for a node's transform. Each starts a tween with the node as its target, so
// the tween ends quietly once the node is destroyed. Positions are world units (y up) for the
// world variants and the parent's space for the local ones; angles are degrees
// counter-clockwise; the start value is read when the tween starts, after its delay.
#include "platform/core/Node.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class RotateMode {
  Fast,           // the shorter way round, never more than 180 degrees
  FastBeyond360,  // exactly from the start angle to the end angle, whole turns included
};

Tween DOLocalMove(Node* node, Vec2 endValue, float duration);
Tween DOLocalMoveX(Node* node, float endValue, float duration);
Tween DOLocalMoveY(Node* node, float endValue, float duration);
Tween DOMove(Node* node, Vec2 endValue, float duration);
Tween DOMoveX(Node* node, float endValue, float duration);
Tween DOMoveY(Node* node, float endValue, float duration);

// Local scale.
Tween DOScale(Node* node, Vec2 endValue, float duration);
Tween DOScale(Node* node, float endValue, float duration);
Tween DOScaleX(Node* node, float endValue, float duration);
Tween DOScaleY(Node* node, float endValue, float duration);

Tween DORotate(Node* node, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Node* node, float endDegrees, float duration, RotateMode mode = RotateMode::Fast);

// Moves to endValue along numJumps arcs, each rising jumpPower units above the straight path
// (in the node's own units: world for DOJump, the parent's space for DOLocalJump). The ease
// shapes the whole flight, arcs included; the node lands exactly on endValue.
Tween DOJump(Node* node, Vec2 endValue, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Node* node, Vec2 endValue, float jumpPower, int numJumps, float duration);

}  // namespace platform
