/*
 * Answers point queries by testing every enabled collider in hierarchy order and sorting the hits
 * front to back. The other queries build on OverlapPointAll, so a single hit is always the first
 * of the full list. Nothing is cached between calls.
 */
#include "platform/scene2d/Physics2D.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/scene2d/HierarchyOrder.h"
#include "platform/scene2d/Renderer2D.h"

namespace platform {
namespace {

bool InMask(const Collider2D* c, int layerMask) {
  int layer = c->GetNode().Layer();
  // Shifting a 32-bit value by a layer outside 0 to 31 would be undefined, so such layers match no
  // mask.
  if (layer < 0 || layer >= 32) return false;
  return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

int OrderOf(const Collider2D* c) {
  // The order comes from a renderer on the collider's own node; without one it counts as 0.
  const Renderer2D* r = c->GetNode().GetComponent<Renderer2D>();
  return r != nullptr ? r->SortingOrder : 0;
}

}  // namespace

void Physics2D::OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask) {
  struct Hit {
    Collider2D* Collider;
    int Order;
    int HierarchyIndex;
  };
  std::vector<Hit> hits;
  int index = 0;
  ForEachEnabledComponentInHierarchy([&](Component* component) {
    auto* c = dynamic_cast<Collider2D*>(component);
    if (c == nullptr) return;
    ++index;
    if (InMask(c, layerMask) && c->OverlapPoint(point)) hits.push_back({c, OrderOf(c), index});
  });
  // Higher sorting order first, then later in the hierarchy. Indices are unique, so no two hits
  // tie and the result is repeatable.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.Order != b.Order) return a.Order > b.Order;
    return a.HierarchyIndex > b.HierarchyIndex;
  });
  // Hits are appended; whatever out already holds stays in front.
  for (const Hit& h : hits) out.push_back(h.Collider);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
  std::vector<Collider2D*> all;
  OverlapPointAll(point, all, layerMask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 point, int layerMask) {
  Collider2D* c = OverlapPoint(point, layerMask);
  return c != nullptr ? RaycastHit2D{c, point} : RaycastHit2D{};
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 point, int layerMask) {
  std::vector<Collider2D*> all;
  OverlapPointAll(point, all, layerMask);
  std::vector<RaycastHit2D> hits;
  hits.reserve(all.size());
  for (Collider2D* c : all) hits.push_back({c, point});
  return hits;
}

}  // namespace platform
