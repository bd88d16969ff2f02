#pragma once
// The address of an animated property, relative to the node that plays the animation:
//
//   "Body:Node.position.x"        the x of child Body's local position
//   "Body/Glow:Image.color.a"     the alpha of the Image on Body/Glow
//   "Node.scale"                  no path: the animating node itself
//   "Icon:*.color"                the colour of whichever registered component Icon has first
//
// The part before ':' is a path of child names (Node::Find); the part after it is the name a
// component type registered under in the PropertyRegistry, a dot, and the property's name, which
// may itself hold dots ("color.a" is the alpha channel of the colour property "color").
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct PropertyPath {
  std::string NodePath;   // empty: the animating node itself
  std::string Component;  // empty: the first registered component on the node that has Property
  std::string Property;

  // Nullopt when the text has no "Component.property" part after the optional "path:".
  static std::optional<PropertyPath> Parse(std::string_view text);
  std::string ToString() const;

  bool operator==(const PropertyPath&) const = default;
};

}  // namespace platform
