#pragma once
// Runs automatic layout: layout groups arrange their children, content size fitters size their
// own rectangles.
//
// Marking: a change that can move a layout (a child added, removed, reordered, shown or hidden;
// a rectangle resized; a watched setting changed) marks the layout root above it: the topmost
// element reached by walking up through parents that carry a layout group. The Layout phase of
// the frame rebuilds every marked root, parents first. Marks made while a rebuild runs (the
// rebuild itself resizes rectangles) are ignored, so a rebuild never feeds itself.
//
// A rebuild of a root:
//   horizontal: calculate inputs bottom-up (children before their group), then set sizes and
//               positions top-down (fitters before groups on a node)
//   vertical:   the same
// Calculation walks into a node's children only when the node carries a layout group; control
// only when it carries a layout controller.
#include <cstddef>

namespace platform {

class ILayoutWatcher;
class RectTransform;

class LayoutRebuilder {
 public:
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Rebuilds the layout below (and of) this rectangle at once.
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Asks the watchers, then rebuilds every marked root: the Layout phase of the frame.
  static void Update();
  static size_t PendingCount();
  static bool IsRebuilding();

  static void RegisterWatcher(ILayoutWatcher* watcher);
  static void UnregisterWatcher(ILayoutWatcher* watcher);
};

}  // namespace platform
