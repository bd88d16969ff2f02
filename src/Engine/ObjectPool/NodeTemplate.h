#pragma once
// Templates ("prefabs") of pooled objects. Scenes are code here, so a template is a builder: it
// makes one new copy of its subtree under the parent it is handed and returns the copy's root
// node, or the component of the copy that the pool hands out.
//
//   ComponentTemplate<CollectItem> coin = [](platform::Node& parent) {
//     platform::Node* node = platform::Node::Create("Coin", &parent);
//     ...
//     return &node->AddComponent<CollectItem>();
//   };
#include <functional>

namespace platform {
class Node;
}

namespace Tesk::Engine {

template <class T>
using ComponentTemplate = std::function<T*(platform::Node& parent)>;

using NodeTemplate = std::function<platform::Node*(platform::Node& parent)>;

}  // namespace Tesk::Engine
