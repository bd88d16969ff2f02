#pragma once
// Keeps a node at the weighted average of its sources' world positions, plus an offset, in
// LateUpdate (after the frame's movement has happened, so the node follows without lag).
//
//   constraint.SetSource(0, {button, 1});   // follow the button
//   constraint.ConstraintActive = true;
//
// Sources that are destroyed or have weight 0 drop out of the average; with none left the node
// stays where it is. Weight blends between TranslationAtRest (world, at weight 0) and the
// constrained position (at weight 1). Frozen axes keep the node's own coordinate.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/util/Math.h"

namespace platform {

struct ConstraintSource {
  Handle<Node> SourceTransform;
  float Weight = 1;
};

class PositionConstraint : public Component {
 public:
  bool ConstraintActive = true;
  float Weight = 1;
  Vec2 TranslationOffset;  // world units, added to the sources' average
  Vec2 TranslationAtRest;  // world position at weight 0
  bool FreezeX = false;
  bool FreezeY = false;

  int SourceCount() const { return static_cast<int>(_sources.size()); }
  // Returns the new source's index.
  int AddSource(ConstraintSource source);
  // Sets the source at index, growing the list with empty sources when index is past its end.
  void SetSource(int index, ConstraintSource source);
  ConstraintSource GetSource(int index) const;
  void RemoveSource(int index);
  void SetSources(std::vector<ConstraintSource> sources) { _sources = std::move(sources); }
  const std::vector<ConstraintSource>& Sources() const { return _sources; }

  // Keeps the node where it is now: the offset becomes its distance from the sources' average,
  // and the constraint turns active.
  void ActivateAndPreserveOffset();
  // Snaps onto the sources: the offset becomes zero and the constraint turns active.
  void ActivateWithZeroOffset();

  // Places the node now (LateUpdate does it every frame).
  void Apply();

 protected:
  void LateUpdate() override { Apply(); }

 private:
  // False when no live source carries weight.
  bool SourcePosition(Vec2& out) const;

  std::vector<ConstraintSource> _sources;
};

}  // namespace platform
