#pragma once
// The layout rectangle of a canvas element: where the element sits inside its parent's
// rectangle and how large it is.
//
// Geometry (y up, as the rest of the engine):
//   - The anchors are fractions of the parent's rectangle: anchorMin marks the lower-left
//     reference, anchorMax the upper-right one. Equal anchors pin the element to a point;
//     different ones stretch it with the parent.
//   - The element's size is (anchorMax - anchorMin) x parent size + sizeDelta.
//   - The pivot is a fraction of the element's own rectangle; the node's local position is the
//     pivot's position, and anchoredPosition is that position measured from the anchor
//     reference point (the anchors interpolated by the pivot).
//   - The local rectangle has the pivot at its origin: (-pivot x size, size).
//   - Without a parent rectangle (a canvas root, or a parent node that carries none) the parent
//     rectangle is a zero-size one at the parent's origin.
//
// Keeping the node's transform right: every write through this class places the node at once
// (its local position follows from the anchored position) and re-places the children whose
// reference point or size changed, so every read in the same frame, through this class or
// straight from the node, sees the new geometry. A write straight to the node's local position
// (a tween that moves the node, SetParent keeping the world position) is adopted as a change of
// the anchored position the next time this class reads it.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/util/Math.h"

namespace platform {

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Bottom, Top };

// Components on the same node that want to hear when the rectangle's size or pivot changed.
class IRectChangeListener {
 public:
  virtual ~IRectChangeListener() = default;
  virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform : public Component {
 public:
  // The node's rectangle; one with the default geometry is added (and the node placed by it at
  // once) when the node has none. Prefer this to AddComponent: a rectangle added that way places
  // its node only when first read or enabled, over any position set on the node meanwhile.
  static RectTransform& Of(Node& node);

  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 size);
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vec2 OffsetMin() const;
  Vec2 OffsetMax() const;
  void SetOffsetMin(Vec2 offset);
  void SetOffsetMax(Vec2 offset);

  // The pivot's world position, and a move of the pivot to a world point.
  Vec2 Position() const;
  void SetPosition(Vec2 world);

  // The rectangle in the node's local space, the pivot at the origin.
  Rect GetRect() const;
  Vec2 Size() const { return GetRect().size(); }
  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(std::array<Vec2, 4>& corners) const;
  void GetWorldCorners(std::array<Vec2, 4>& corners) const;
  // The axis-aligned box of the four world corners.
  Rect WorldBounds() const;
  // The world position of the rectangle's centre (not of the pivot).
  Vec2 WorldCenter() const;
  // The node's local-to-world transform, after placing any element above it that was never
  // placed yet.
  Affine2 LocalToWorld() const;

  // Sets the size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(RectAxis axis, float size);
  // Pins the element to one edge of its parent, inset from it, with the given size along that
  // edge's axis.
  void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

  // The parent node's rectangle, if it has one.
  RectTransform* ParentRect() const;
  // Places this element and every element below it again from their anchored positions.
  void ForceUpdateRectTransforms();

  // The rectangle this element would have inside a parent rectangle.
  Rect RectIn(const Rect& parentRect) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  Rect ParentRectValue() const;
  Vec2 ReferenceIn(const Rect& parentRect) const;
  // Adopts a move made straight on the node since we last placed it.
  void Sync() const;
  // Writes the node's local position from the anchored position.
  void Place() const;
  void PlaceChainIfNew() const;
  template <class F>
  void Change(F&& change);
  void RectChanged(const Rect& before);
  void PlaceChildren() const;

  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _sizeDelta{100, 100};
  mutable Vec2 _anchoredPosition;
  mutable Vec2 _placedLocal;
  mutable bool _placed = false;
};

}  // namespace platform
