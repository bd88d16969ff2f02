#pragma once
// Component strategies: data assets that name a kind of component and find or cast a component
// to it, so a generic tool can be handed "the component to work on" without knowing its class.
//
//   ComponentStrategy<>    untyped: ComponentType(), Get (the component itself), GetComponent
//                          (a node's first component of the handled kind)
//   ComponentStrategy<T>   handles T: Get answers the component as a T, or null
//
// "Component" here means anything a node carries, the node's transform included; a node is its
// own transform, so a strategy of platform::Node answers the node itself.
//
// Files: {"type": "<registered name>"} plus the fields a subclass reads; any other field fails
// the load, so a misspelt field is not silently ignored.
#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "platform/assets/Asset.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace platform {
class AssetLoadContext;
}

namespace Tesk::Tools {

namespace detail {

// The node's first component of kind T, or the node itself for T = platform::Node.
template <class T>
T* FindOn(platform::Node& node) {
  if constexpr (std::is_same_v<T, platform::Node>)
    return &node;
  else
    return node.GetComponent<T>();
}

}  // namespace detail

template <class T = void>
class ComponentStrategy;

template <>
class ComponentStrategy<void> : public platform::Asset {
 public:
  // The component kind the strategy handles.
  virtual std::type_index ComponentType() const = 0;

  // The same component.
  platform::Object* Get(platform::Object* component) const { return component; }
  // The node's first component of the handled kind, or null (also for no node).
  platform::Object* GetComponent(platform::Node* sceneNode) const {
    return sceneNode == nullptr ? nullptr : FindComponentOn(*sceneNode);
  }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;

 protected:
  ComponentStrategy() = default;

  virtual platform::Object* FindComponentOn(platform::Node& node) const = 0;
  // Whether the asset's file may hold this key; subclasses with fields extend it.
  virtual bool IsKnownField(std::string_view field) const { return false; }
};

template <class T>
class ComponentStrategy : public ComponentStrategy<void> {
 public:
  std::type_index ComponentType() const override { return typeid(T); }
  // The component as a T, or null when it is none or not a T.
  T* Get(platform::Object* component) const { return dynamic_cast<T*>(component); }

 protected:
  ComponentStrategy() = default;
  platform::Object* FindComponentOn(platform::Node& node) const override { return detail::FindOn<T>(node); }
};

}  // namespace Tesk::Tools
