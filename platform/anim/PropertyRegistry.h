#pragma once
// Turns a property address into a getter and setter on a live object, so clips, feedbacks and
// the skeleton stand-in can drive properties of component types they do not know.
//
// Each component type registers its animatable properties once, by name and kind:
//
//   registry.RegisterComponent<Image, const Sprite*>("Image", "sprite",
//       [](Image& i) { return i.GetSprite(); }, [](Image& i, const Sprite* s) { i.SetSprite(s); });
//
// Resolving looks the component up on the target node and returns an accessor that holds a weak
// handle to it: once the component or node is destroyed the accessor reads a default value and
// writes nothing, so a bound clip never touches freed memory.
//
// Kinds: float, bool, Vec2, Color and sprite. A float can also be read from a channel of a Vec2
// ("position.x", "position.y") or a Color ("color.r" ... "color.a") property, and from a bool
// (0 or 1; a written value of 0.5 or more means true), so one keyframed float curve can drive
// any of them. The node itself is registered as the component "Node" with "position" and
// "scale" (local, Vec2), "rotation" (local, degrees) and "active" (bool).
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/anim/PropertyPath.h"
#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/util/Math.h"

namespace platform {

template <class T>
struct PropertyAccessor {
  std::function<T()> Get;
  std::function<void(T)> Set;
  explicit operator bool() const { return static_cast<bool>(Set); }
};

using FloatAccessor = PropertyAccessor<float>;
using BoolAccessor = PropertyAccessor<bool>;
using Vec2Accessor = PropertyAccessor<Vec2>;
using ColorAccessor = PropertyAccessor<Color>;
using SpriteAccessor = PropertyAccessor<const Sprite*>;

class PropertyRegistry {
 public:
  template <class T>
  using Resolver = std::function<PropertyAccessor<T>(Node&)>;

  // The registry every animation facility resolves through; it starts with the node's own
  // properties and those of the UI and 2D-world components.
  static PropertyRegistry& Instance();

  // A resolver returns an empty accessor when the node lacks the component. Registering the
  // same component and property again replaces the earlier entry.
  template <class T>
  void Register(std::string component, std::string property, Resolver<T> resolver);

  // Registers a property of component class C read and written through two callables taking a
  // C& (and the value, for the setter).
  template <class C, class T, class Getter, class Setter>
  void RegisterComponent(std::string component, std::string property, Getter get, Setter set);

  // Empty accessors when nothing registered matches or the node lacks the component.
  FloatAccessor ResolveFloat(Node& node, std::string_view component, std::string_view property) const;
  BoolAccessor ResolveBool(Node& node, std::string_view component, std::string_view property) const;
  Vec2Accessor ResolveVec2(Node& node, std::string_view component, std::string_view property) const;
  ColorAccessor ResolveColor(Node& node, std::string_view component, std::string_view property) const;
  SpriteAccessor ResolveSprite(Node& node, std::string_view component, std::string_view property) const;

  // The node a path names under root (root itself for an empty path); null when absent.
  static Node* FindTarget(Node& root, const PropertyPath& path);
  // Path and property together.
  FloatAccessor ResolveFloat(Node& root, const PropertyPath& path) const;
  ColorAccessor ResolveColor(Node& root, const PropertyPath& path) const;
  SpriteAccessor ResolveSprite(Node& root, const PropertyPath& path) const;

  bool IsRegistered(std::string_view component, std::string_view property) const;

 private:
  PropertyRegistry();
  using AnyResolver = std::variant<Resolver<float>, Resolver<bool>, Resolver<Vec2>, Resolver<Color>,
                                   Resolver<const Sprite*>>;
  struct Entry {
    std::string Component;
    std::string Property;
    AnyResolver Resolve;
  };
  void Put(std::string component, std::string property, AnyResolver resolver);
  template <class T>
  PropertyAccessor<T> ResolveExact(Node& node, std::string_view component, std::string_view property) const;

  std::vector<Entry> _entries;
};

template <class T>
void PropertyRegistry::Register(std::string component, std::string property, Resolver<T> resolver) {
  Put(std::move(component), std::move(property), AnyResolver(std::move(resolver)));
}

template <class C, class T, class Getter, class Setter>
void PropertyRegistry::RegisterComponent(std::string component, std::string property, Getter get, Setter set) {
  Register<T>(std::move(component), std::move(property), [get, set](Node& node) -> PropertyAccessor<T> {
    C* found = node.GetComponent<C>();
    if (found == nullptr) return {};
    Handle<C> handle(found);
    return PropertyAccessor<T>{
        [handle, get]() -> T { return handle ? static_cast<T>(get(*handle.Get())) : T{}; },
        [handle, set](T value) {
          if (handle) set(*handle.Get(), value);
        }};
  });
}

}  // namespace platform
