/*
 * Keeps one press entry per pointer and button from down to up, plus a last position and a hovered
 * path per pointer, and runs each event against them. Down and up first send a changed position
 * through ProcessMove, so hover and drags are current before the press or release is handled. Hits
 * come from RaycastAllAt, which goes through the layers with CanvasWalk. Handlers run in the
 * middle of these methods and may change the scene, so nodes are remembered as handles and read
 * again after calls.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIMath.h"
#include "platform/ui/UISystem.h"

namespace platform {
namespace {

std::vector<EventSystem*>& Systems() {
  static std::vector<EventSystem*> systems;  // removed in OnDisable, before any destruction
  return systems;
}

using namespace ExecuteEvents;

}  // namespace

// With A enabled before B, B is current; disabling B makes A current again.
EventSystem* EventSystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() {
  // Erasing first keeps the list free of duplicates and moves a system that is enabled again to
  // the end.
  std::erase(Systems(), this);
  Systems().push_back(this);
  UISystem::EnsureInstalled();
}

void EventSystem::OnDisable() { std::erase(Systems(), this); }

void EventSystem::RaycastAllAt(Vec2 point, std::vector<RaycastResult>& results) {
  results.clear();
  std::vector<Canvas*> layers;
  Canvas::GetLayersInDrawOrder(layers);
  struct Hit {
    RaycastResult Result;
    // Index in drawing order. The sorting order alone could not rank layers, since a world-space
    // and an overlay canvas may share one.
    size_t Layer;
  };
  std::vector<Hit> hits;
  for (size_t li = 0; li < layers.size(); ++li) {
    Canvas* layer = layers[li];
    int order = layer->SortingOrder;
    int depth = 0;
    CanvasWalk::Walk(*layer, [&](Node& node, const UIWalkState& state) {
      for (size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* graphic = ComponentCast<Graphic>(node.GetComponentAt(i));
        if (graphic == nullptr || !LayoutUtility::IsUsable(graphic)) continue;
        // Counted before the filters below, so depth is the graphic's place in the layer's drawing
        // order, with gaps where graphics ignore raycasts or are missed.
        int myDepth = depth++;
        if (!state.BlocksRaycasts || !graphic->RaycastTarget) continue;
        if (state.Clip && !ui::ContainsInclusive(*state.Clip, point)) continue;
        if (!graphic->IsRaycastHit(point, state.Camera)) continue;
        RaycastResult r;
        r.HitNode = &node;
        r.HitGraphic = graphic;
        r.ScreenPosition = point;
        r.WorldPosition = RectTransformUtility::ScreenToWorldPoint(state.Camera, point);
        r.Depth = myDepth;
        r.SortingOrder = order;
        hits.push_back({r, li});
      }
    });
  }
  // Top-most first: the layer drawn last wins, then the graphic drawn last within it. Depth
  // restarts at 0 in each layer, so it only compares inside one.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.Layer != b.Layer) return a.Layer > b.Layer;
    return a.Result.Depth > b.Result.Depth;
  });
  for (auto& h : hits) {
    h.Result.Index = static_cast<int>(results.size());
    results.push_back(h.Result);
  }
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  RaycastAllAt(eventData.Position, results);
}

RaycastResult EventSystem::RaycastFirst(Vec2 position) const {
  std::vector<RaycastResult> results;
  RaycastAllAt(position, results);
  return results.empty() ? RaycastResult{} : results.front();
}

// Raycasts afresh at the stored position, so the answer follows elements that moved since the last
// event; a pointer never seen gives false.
bool EventSystem::IsPointerOverUI(int pointerId) const {
  auto it = _lastPosition.find(pointerId);
  return it != _lastPosition.end() && RaycastFirst(it->second).IsValid();
}

const PointerEventData* EventSystem::PressData(int pointerId, PointerButton button) const {
  auto it = _presses.find({pointerId, static_cast<int>(button)});
  return it == _presses.end() ? nullptr : &it->second.Data;
}

void EventSystem::ProcessEvent(const PointerInputEvent& e) {
  switch (e.Kind) {
    case PointerEventKind::Down: ProcessDown(e); break;
    case PointerEventKind::Move: ProcessMove(e.PointerId, e.Position); break;
    case PointerEventKind::Up: ProcessUp(e); break;
    case PointerEventKind::Scroll: ProcessScroll(e); break;
  }
}

// The hovered path is the hit node with all its ancestors, so moving between siblings leaves their
// parent hovered. Going from Root/A/X to Root/A/Y exits X and enters Y, while A and Root hear
// nothing. A raycast without a hit makes the new path empty and exits everything.
void EventSystem::UpdateHover(int pointerId, PointerEventData& data) {
  std::vector<Handle<Node>> previous = _hovered[pointerId];
  std::vector<Node*> now;
  for (Node* n = data.PointerCurrentRaycast.HitNode.Get(); n != nullptr; n = n->Parent()) now.push_back(n);
  auto wasHovered = [&](Node* n) {
    return std::any_of(previous.begin(), previous.end(), [n](const Handle<Node>& h) { return h == n; });
  };
  // Exits from the deepest node out, then enters from the outermost node in.
  for (auto& h : previous) {
    Node* n = h.Get();
    if (n != nullptr && std::find(now.begin(), now.end(), n) == now.end())
      Execute<IPointerExitHandler>(n, [&](IPointerExitHandler& x) { x.OnPointerExit(data); });
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (!wasHovered(*it)) Execute<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& x) { x.OnPointerEnter(data); });
  std::vector<Handle<Node>> handles(now.begin(), now.end());
  _hovered[pointerId] = std::move(handles);
  data.PointerEnter = data.PointerCurrentRaycast.HitNode;
}

void EventSystem::ProcessDown(const PointerInputEvent& e) {
  Key key{e.PointerId, static_cast<int>(e.Button)};
  if (_presses.count(key)) return;
  auto last = _lastPosition.find(e.PointerId);
  // Runs before the new press entry exists, so this catch-up move drags buttons already held but
  // not the one going down. A pointer seen for the first time has no earlier position to move
  // from.
  if (last != _lastPosition.end() && last->second != e.Position) ProcessMove(e.PointerId, e.Position);
  _lastPosition[e.PointerId] = e.Position;

  PointerEventData& d = _presses[key].Data;
  d.PointerId = e.PointerId;
  d.Button = e.Button;
  d.Position = e.Position;
  d.PressPosition = e.Position;
  d.PointerCurrentRaycast = RaycastFirst(e.Position);
  d.PointerPressRaycast = d.PointerCurrentRaycast;
  UpdateHover(e.PointerId, d);
  d.EligibleForClick = true;

  Node* hit = d.PointerCurrentRaycast.HitNode.Get();
  Node* pressed = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  Node* click = GetEventHandler<IPointerClickHandler>(hit);
  d.PointerPress = pressed != nullptr ? pressed : click;
  d.RawPointerPress = hit;
  // Kept apart from PointerPress, which may name a different node that took the down.
  d.PointerClick = click;
  Node* drag = GetEventHandler<IDragHandler>(hit);
  d.PointerDrag = drag;
  if (drag != nullptr)
    Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

// One raycast serves every held button of the pointer. Delta is zero for a pointer without a
// stored position.
void EventSystem::ProcessMove(int pointerId, Vec2 position) {
  auto last = _lastPosition.find(pointerId);
  Vec2 delta = last != _lastPosition.end() ? position - last->second : Vec2{};
  _lastPosition[pointerId] = position;
  RaycastResult hit = RaycastFirst(position);

  // Handlers called below may change _presses, so the keys are copied and each entry is looked up
  // again before its drag.
  std::vector<Key> keys;
  for (auto& entry : _presses)
    if (entry.first.first == pointerId) keys.push_back(entry.first);
  for (const Key& k : keys) {
    PointerEventData& d = _presses[k].Data;
    d.Position = position;
    d.Delta = delta;
    d.PointerCurrentRaycast = hit;
    d.Used = false;
  }
  if (keys.empty()) {
    PointerEventData hover;
    hover.PointerId = pointerId;
    hover.Position = position;
    hover.Delta = delta;
    hover.PointerCurrentRaycast = hit;
    UpdateHover(pointerId, hover);
    return;
  }
  // Hover belongs to the pointer, not the button, so it is updated once, with the data of the
  // lowest held button.
  UpdateHover(pointerId, _presses[keys.front()].Data);
  for (const Key& k : keys) {
    auto it = _presses.find(k);
    if (it != _presses.end()) ProcessDrag(it->second.Data);
  }
}

void EventSystem::ProcessDrag(PointerEventData& d) {
  Node* drag = d.PointerDrag.Get();
  if (drag == nullptr) return;
  if (!d.Dragging) {
    // Exactly DragThreshold pixels is still a press: with 10, a distance of 10 waits and 10.5
    // begins the drag. Without UseDragThreshold the first move begins it.
    if (d.UseDragThreshold && Vec2::Distance(d.PressPosition, d.Position) <= DragThreshold) return;
    d.Dragging = true;
    d.EligibleForClick = false;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    Node* pressed = d.PointerPress.Get();
    if (pressed != nullptr && pressed != drag) {
      Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
      // Cleared so that ProcessUp does not send this node a second OnPointerUp. When the pressed
      // node is also the drag node, it keeps the press until release.
      d.PointerPress.Reset();
      d.RawPointerPress.Reset();
    }
  }
  // Read again because OnBeginDrag may have destroyed or replaced the drag node. The move that
  // begins a drag also delivers its first OnDrag.
  if (Node* target = d.PointerDrag.Get()) Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::ProcessUp(const PointerInputEvent& e) {
  Key key{e.PointerId, static_cast<int>(e.Button)};
  auto found = _presses.find(key);
  if (found == _presses.end()) {
    if (_lastPosition[e.PointerId] != e.Position) ProcessMove(e.PointerId, e.Position);
    return;
  }
  // A release can arrive far from the press with no move between. Pressed at x = 100 and released
  // at x = 130 over a drag handler, this begins the drag, so the release ends a drag instead of
  // clicking.
  if (found->second.Data.Position != e.Position) ProcessMove(e.PointerId, e.Position);
  PointerEventData& d = _presses[key].Data;
  d.Position = e.Position;
  d.Used = false;
  d.PointerCurrentRaycast = RaycastFirst(e.Position);
  Node* hit = d.PointerCurrentRaycast.HitNode.Get();

  if (Node* pressed = d.PointerPress.Get())
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  Node* clickAtRelease = GetEventHandler<IPointerClickHandler>(hit);
  Node* click = d.PointerClick.Get();
  if (click != nullptr && click == clickAtRelease && d.EligibleForClick) {
    double now = Time::UnscaledTime();
    ClickRecord& last = _lastClick[key];
    // Time runs from click to click, taken at release, and the target must be the same node. With
    // 0.3 seconds, clicks at 1.0, 1.2 and 1.4 count 1, 2 and 3, and one at 1.8 counts 1 again.
    d.ClickCount = (last.Target == click && now - last.At < MultiClickTime) ? last.Count + 1 : 1;
    d.ClickTime = now;
    last = {click, now, d.ClickCount};
    Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.Dragging) {
    // The drop target hears OnDrop before the drag node hears OnEndDrag, so it can act while the
    // drag is still in progress.
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
    if (Node* drag = d.PointerDrag.Get()) Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  // Must come last: d refers into this entry, and PressData can report the button until it is
  // gone.
  _presses.erase(key);
  // A lifted finger hovers nothing; the mouse keeps hovering where it is.
  if (e.PointerId != 0) {
    // Its raycast is empty, so UpdateHover exits every node the finger was over.
    PointerEventData gone;
    gone.PointerId = e.PointerId;
    gone.Position = e.Position;
    UpdateHover(e.PointerId, gone);
  }
}

// Works on temporary data and leaves presses, hover and the last position untouched.
void EventSystem::ProcessScroll(const PointerInputEvent& e) {
  PointerEventData d;
  d.PointerId = e.PointerId;
  d.Position = e.Position;
  d.ScrollDelta = e.ScrollDelta;
  d.PointerCurrentRaycast = RaycastFirst(e.Position);
  ExecuteHierarchy<IScrollHandler>(d.PointerCurrentRaycast.HitNode.Get(), [&](IScrollHandler& h) { h.OnScroll(d); });
}

}  // namespace platform
