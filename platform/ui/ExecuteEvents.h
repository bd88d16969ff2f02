#pragma once
// Finding and calling event handlers on nodes.
//
// A node handles H when one of its components implements H and is enabled on an active node
// (its OnEnable ran). Execute calls every such component of the node, in component order,
// re-checking each before its call (an earlier handler may have disabled it); a handler that
// throws is logged and the others still run.
#include <exception>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/util/Log.h"

namespace platform::ExecuteEvents {

template <class H>
bool CanHandle(const Node& node) {
  for (size_t i = 0; i < node.ComponentCount(); ++i) {
    Component* c = node.GetComponentAt(i);
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c) != nullptr) return true;
  }
  return false;
}

// The node itself or its nearest ancestor that handles H.
template <class H>
Node* GetEventHandler(Node* start) {
  for (Node* n = start; n != nullptr; n = n->Parent())
    if (CanHandle<H>(*n)) return n;
  return nullptr;
}

template <class H, class F>
bool Execute(Node* target, F&& call) {
  if (target == nullptr || !target->IsAlive()) return false;
  std::vector<Handle<Component>> handlers;
  for (size_t i = 0; i < target->ComponentCount(); ++i) {
    Component* c = target->GetComponentAt(i);
    if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c) != nullptr) handlers.emplace_back(c);
  }
  for (auto& h : handlers) {
    Component* c = h.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    try {
      call(*dynamic_cast<H*>(c));
    } catch (const std::exception& e) {
      Log::Error(std::string("A pointer event handler threw: ") + e.what());
    }
  }
  return !handlers.empty();
}

// Calls the first handler node on the way up from start; returns it (or null).
template <class H, class F>
Node* ExecuteHierarchy(Node* start, F&& call) {
  Node* target = GetEventHandler<H>(start);
  if (target != nullptr) Execute<H>(target, call);
  return target;
}

}  // namespace platform::ExecuteEvents
