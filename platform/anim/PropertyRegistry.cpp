/*
 * Looks up registered resolvers by component and property name and runs them on a node to get a
 * getter and setter. ResolveExact does the search for one value kind; the public calls wrap it,
 * and ResolveFloat also adapts bools and single channels. The overloads taking a path find the
 * target node first. The order of _entries matters, since an empty component name takes the first
 * entry that resolves.
 */
#include "platform/anim/PropertyRegistry.h"

#include "platform/anim/StandardProperties.h"

namespace platform {

namespace {

// Null when the entry holds a resolver of another kind, which is how ResolveExact filters by type.
template <class T, class Variant>
const PropertyRegistry::Resolver<T>* As(const Variant& v) {
  return std::get_if<PropertyRegistry::Resolver<T>>(&v);
}

// Splits "color.a" into "color" and "a"; an empty channel when there is no dot.
std::pair<std::string_view, std::string_view> SplitChannel(std::string_view property) {
  // The last dot counts, so a property name may hold dots itself: "a.b.x" gives "a.b" and "x".
  size_t dot = property.rfind('.');
  if (dot == std::string_view::npos) return {property, {}};
  return {property.substr(0, dot), property.substr(dot + 1)};
}

}  // namespace

PropertyRegistry& PropertyRegistry::Instance() {
  static PropertyRegistry registry;
  return registry;
}

// Passes itself along because calling Instance from here would re-enter the static's own
// initialisation.
PropertyRegistry::PropertyRegistry() { detail::RegisterStandardProperties(*this); }

// Replacing in place keeps the entry's position and so its precedence. The value kind is not
// compared, so a Color entry can replace a float one of the same names.
void PropertyRegistry::Put(std::string component, std::string property, AnyResolver resolver) {
  for (auto& e : _entries) {
    if (e.Component == component && e.Property == property) {
      e.Resolve = std::move(resolver);
      return;
    }
  }
  _entries.push_back(Entry{std::move(component), std::move(property), std::move(resolver)});
}

bool PropertyRegistry::IsRegistered(std::string_view component, std::string_view property) const {
  for (auto& e : _entries)
    if (e.Component == component && e.Property == property) return true;
  return false;
}

template <class T>
PropertyAccessor<T> PropertyRegistry::ResolveExact(Node& node, std::string_view component,
                                                   std::string_view property) const {
  for (auto& e : _entries) {
    if (e.Property != property || (!component.empty() && e.Component != component)) continue;
    const Resolver<T>* resolve = As<T>(e.Resolve);
    if (resolve == nullptr) continue;
    // An empty accessor means this node lacks the component, so the search moves on to the next
    // entry.
    if (PropertyAccessor<T> accessor = (*resolve)(node)) return accessor;
  }
  return {};
}

FloatAccessor PropertyRegistry::ResolveFloat(Node& node, std::string_view component,
                                             std::string_view property) const {
  // Tried with the full name first, so a float registered as "color.a" wins over the alpha channel
  // of "color".
  if (FloatAccessor direct = ResolveExact<float>(node, component, property)) return direct;
  if (BoolAccessor flag = ResolveExact<bool>(node, component, property)) {
    return FloatAccessor{[get = flag.Get] { return get() ? 1.f : 0.f; },
                         [set = flag.Set](float v) { set(v >= 0.5f); }};
  }
  auto [base, channel] = SplitChannel(property);
  // No dot gives an empty channel, so this also ends the search for plain names that matched
  // nothing.
  if (channel.size() != 1) return {};
  const char c = channel[0];
  if (c == 'x' || c == 'y') {
    if (Vec2Accessor v = ResolveExact<Vec2>(node, component, base)) {
      const bool isX = c == 'x';
      return FloatAccessor{[get = v.Get, isX] { Vec2 p = get(); return isX ? p.x : p.y; },
                           [get = v.Get, set = v.Set, isX](float value) {
                             // Reads the current value on each write and changes one axis: writing
                             // 7 to x at (3, 4) sets (7, 4). Separate accessors for x and y can
                             // therefore drive the same property without undoing each other.
                             Vec2 p = get();
                             (isX ? p.x : p.y) = value;
                             set(p);
                           }};
    }
  }
  if (c == 'r' || c == 'g' || c == 'b' || c == 'a') {
    if (ColorAccessor col = ResolveExact<Color>(node, component, base)) {
      // Returns a reference into the caller's copy, so one lambda serves both reading and writing.
      // The last branch can only be 'a', given the check above.
      auto pick = [c](Color& k) -> float& { return c == 'r' ? k.r : c == 'g' ? k.g : c == 'b' ? k.b : k.a; };
      return FloatAccessor{[get = col.Get, pick] { Color k = get(); return pick(k); },
                           [get = col.Get, set = col.Set, pick](float value) {
                             // As with Vec2, the other three channels are read afresh and written
                             // back unchanged.
                             Color k = get();
                             pick(k) = value;
                             set(k);
                           }};
    }
  }
  return {};
}

BoolAccessor PropertyRegistry::ResolveBool(Node& node, std::string_view component, std::string_view property) const {
  return ResolveExact<bool>(node, component, property);
}
Vec2Accessor PropertyRegistry::ResolveVec2(Node& node, std::string_view component, std::string_view property) const {
  return ResolveExact<Vec2>(node, component, property);
}
ColorAccessor PropertyRegistry::ResolveColor(Node& node, std::string_view component,
                                             std::string_view property) const {
  return ResolveExact<Color>(node, component, property);
}
SpriteAccessor PropertyRegistry::ResolveSprite(Node& node, std::string_view component,
                                               std::string_view property) const {
  return ResolveExact<const Sprite*>(node, component, property);
}

// A null result is turned into an empty accessor by the overloads below, so callers see a missing
// node and an unknown property alike.
Node* PropertyRegistry::FindTarget(Node& root, const PropertyPath& path) {
  if (path.NodePath.empty()) return &root;
  return root.Find(path.NodePath);
}

FloatAccessor PropertyRegistry::ResolveFloat(Node& root, const PropertyPath& path) const {
  Node* target = FindTarget(root, path);
  return target ? ResolveFloat(*target, path.Component, path.Property) : FloatAccessor{};
}
ColorAccessor PropertyRegistry::ResolveColor(Node& root, const PropertyPath& path) const {
  Node* target = FindTarget(root, path);
  return target ? ResolveColor(*target, path.Component, path.Property) : ColorAccessor{};
}
SpriteAccessor PropertyRegistry::ResolveSprite(Node& root, const PropertyPath& path) const {
  Node* target = FindTarget(root, path);
  return target ? ResolveSprite(*target, path.Component, path.Property) : SpriteAccessor{};
}

}  // namespace platform
