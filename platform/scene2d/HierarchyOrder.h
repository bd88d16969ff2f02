#pragma once
// Visits the enabled components of every active node in hierarchy order: scenes in load order,
// then the kept-alive scene; within a scene, roots in order, each node before its children,
// children in sibling order. That order breaks ties between equal sorting orders, as the
// hierarchy reads top to bottom.
#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

void ForEachEnabledComponentInHierarchy(const std::function<void(Component*)>& visit);

template <class T>
void CollectEnabledInHierarchy(std::vector<T*>& out) {
  ForEachEnabledComponentInHierarchy([&out](Component* c) {
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  });
}

}  // namespace platform
