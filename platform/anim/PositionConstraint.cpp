/*
 * Places a node from the weighted average of its source nodes. Apply and ActivateAndPreserveOffset
 * take that average from the same SourcePosition, so an offset captured by one fits the other.
 */
#include "platform/anim/PositionConstraint.h"

namespace platform {

int PositionConstraint::AddSource(ConstraintSource source) {
  _sources.push_back(std::move(source));
  return static_cast<int>(_sources.size()) - 1;
}

void PositionConstraint::SetSource(int index, ConstraintSource source) {
  if (index < 0) return;
  // Setting index 2 on an empty list adds two null, zero-weight entries before it, which
  // SourcePosition skips.
  if (static_cast<size_t>(index) >= _sources.size()) _sources.resize(static_cast<size_t>(index) + 1, {nullptr, 0});
  _sources[static_cast<size_t>(index)] = std::move(source);
}

ConstraintSource PositionConstraint::GetSource(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= _sources.size()) return {nullptr, 0};
  return _sources[static_cast<size_t>(index)];
}

void PositionConstraint::RemoveSource(int index) {
  if (index < 0 || static_cast<size_t>(index) >= _sources.size()) return;
  _sources.erase(_sources.begin() + index);
}

bool PositionConstraint::SourcePosition(Vec2& out) const {
  Vec2 sum;
  float total = 0;
  for (const auto& s : _sources) {
    Node* node = s.SourceTransform.Get();
    if (node == nullptr || s.Weight <= 0) continue;
    sum += node->Position() * s.Weight;
    total += s.Weight;
  }
  if (total <= 0) return false;
  // Weights need not sum to 1: x = 0 at weight 1 and x = 4 at weight 3 give 12 / 4 = 3.
  out = sum / total;
  return true;
}

void PositionConstraint::ActivateAndPreserveOffset() {
  Vec2 average;
  // With no usable source the earlier offset is kept, yet the constraint still turns active.
  if (SourcePosition(average)) TranslationOffset = GetNode().Position() - average;
  ConstraintActive = true;
}

void PositionConstraint::ActivateWithZeroOffset() {
  TranslationOffset = {};
  ConstraintActive = true;
}

void PositionConstraint::Apply() {
  if (!ConstraintActive) return;
  Vec2 average;
  if (!SourcePosition(average)) return;
  Node& node = GetNode();
  Vec2 current = node.Position();
  Vec2 target = Vec2::Lerp(TranslationAtRest, average + TranslationOffset, Mathf::Clamp01(Weight));
  if (FreezeX) target.x = current.x;
  if (FreezeY) target.y = current.y;
  if (target != current) node.SetPosition(target);
}

}  // namespace platform
