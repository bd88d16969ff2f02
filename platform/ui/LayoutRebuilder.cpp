/*
 * Keeps one shared state of marked layout roots and registered watchers, and turns it into
 * rebuilds. A mark climbs to its layout root and waits in Dirty as a handle. Update polls the
 * watchers first, so the marks they make are served in the same call, then takes the whole list
 * and rebuilds the roots by depth. A rebuild runs CalculateTree before ControlTree for one axis at
 * a time, so sizes are set from fresh inputs.
 */
#include "platform/ui/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/core/Node.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Watchers holds raw pointers it does not own, so each must be unregistered before it is
// destroyed. Dirty holds handles, which read as null once their rectangle is gone.
struct State {
  std::vector<Handle<RectTransform>> Dirty;
  std::vector<ILayoutWatcher*> Watchers;
  int Walking = 0;  // Update is walking Watchers
  int Rebuilding = 0;
};

State& S() {
  static State state;
  return state;
}

bool IsActiveRect(const RectTransform* rect) {
  return rect != nullptr && LayoutUtility::IsUsable(rect);
}

template <class T>
void ForEachOnNode(const Node& node, void (*fn)(T*, int), int axis) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (!LayoutUtility::IsUsable(c)) continue;
    if (auto* t = ComponentCast<T>(c)) fn(t, axis);
  }
}

void CalculateTree(RectTransform* rect, int axis) {
  if (!IsActiveRect(rect)) return;
  Node& node = rect->GetNode();
  if (LayoutUtility::HasLayoutGroup(node)) {
    for (size_t i = 0; i < node.ChildCount(); ++i)
      CalculateTree(node.GetChild(i)->GetComponent<RectTransform>(), axis);
  }
  ForEachOnNode<ILayoutElement>(node, [](ILayoutElement* e, int a) { e->CalculateLayoutInput(a); }, axis);
}

void ControlTree(RectTransform* rect, int axis) {
  if (!IsActiveRect(rect)) return;
  Node& node = rect->GetNode();
  if (!LayoutUtility::HasLayoutController(node)) return;
  // A node's own size first, then the arrangement of its children inside it.
  ForEachOnNode<ILayoutSelfController>(node, [](ILayoutSelfController* c, int a) { c->SetLayout(a); }, axis);
  // ILayoutSelfController derives from ILayoutController, so fitters match this cast too and are
  // left out here; otherwise their SetLayout would run twice.
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (!LayoutUtility::IsUsable(c)) continue;
    auto* controller = ComponentCast<ILayoutController>(c);
    if (controller != nullptr && ComponentCast<ILayoutSelfController>(c) == nullptr) controller->SetLayout(axis);
  }
  for (size_t i = 0; i < node.ChildCount(); ++i) ControlTree(node.GetChild(i)->GetComponent<RectTransform>(), axis);
}

int Depth(const Node& node) {
  int depth = 0;
  for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) ++depth;
  return depth;
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
  State& s = S();
  if (s.Rebuilding > 0 || rect == nullptr) return;
  RectTransform* root = rect;
  // The climb stops at the first parent without a group: for a grid inside a row inside a plain
  // panel, marking the grid queues the row.
  for (RectTransform* parent = root->ParentRect(); parent != nullptr; parent = parent->ParentRect()) {
    if (!LayoutUtility::HasLayoutGroup(parent->GetNode())) break;
    root = parent;
  }
  if (!LayoutUtility::HasLayoutController(root->GetNode())) return;
  for (auto& h : s.Dirty)
    if (h == root) return;
  s.Dirty.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!IsActiveRect(root)) return;
  State& s = S();
  ++s.Rebuilding;
  for (int axis = 0; axis < 2; ++axis) {
    CalculateTree(root, axis);
    ControlTree(root, axis);
  }
  --s.Rebuilding;
  // Drops the mark this rebuild has just served, so a direct call does not lead to a second one in
  // Update.
  std::erase_if(s.Dirty, [root](const Handle<RectTransform>& h) { return h == root; });
}

void LayoutRebuilder::Update() {
  State& s = S();
  // A watcher leaving during the walk only clears its slot; the list is squeezed afterwards.
  ++s.Walking;
  // The count is fixed up front: a watcher registered during the walk is first asked in a later
  // one, and indexing stays valid if push_back reallocates.
  const size_t count = s.Watchers.size();
  for (size_t i = 0; i < count; ++i)
    if (ILayoutWatcher* w = s.Watchers[i]) w->CheckLayoutChanges();
  --s.Walking;
  if (s.Walking == 0) std::erase(s.Watchers, nullptr);

  std::vector<Handle<RectTransform>> dirty;
  dirty.swap(s.Dirty);
  // Dead handles must go before the sort, whose comparison dereferences both sides.
  std::erase_if(dirty, [](const Handle<RectTransform>& h) { return !h; });
  std::stable_sort(dirty.begin(), dirty.end(), [](const Handle<RectTransform>& a, const Handle<RectTransform>& b) {
    return Depth(a->GetNode()) < Depth(b->GetNode());
  });
  for (auto& h : dirty)
    if (RectTransform* root = h.Get()) ForceRebuildLayoutImmediate(root);
}

size_t LayoutRebuilder::PendingCount() { return S().Dirty.size(); }
bool LayoutRebuilder::IsRebuilding() { return S().Rebuilding > 0; }

void LayoutRebuilder::RegisterWatcher(ILayoutWatcher* watcher) {
  auto& w = S().Watchers;
  // A repeated registration adds nothing, so one UnregisterWatcher call is enough.
  if (std::find(w.begin(), w.end(), watcher) == w.end()) w.push_back(watcher);
}

void LayoutRebuilder::UnregisterWatcher(ILayoutWatcher* watcher) {
  State& s = S();
  if (s.Walking == 0) {
    std::erase(s.Watchers, watcher);
    return;
  }
  std::replace(s.Watchers.begin(), s.Watchers.end(), watcher, static_cast<ILayoutWatcher*>(nullptr));
}

}  // namespace platform
