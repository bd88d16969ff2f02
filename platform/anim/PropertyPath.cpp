/*
 * Splits an address at its first colon and then at the first dot after it, and joins the parts
 * back into text.
 */
#include "platform/anim/PropertyPath.h"

namespace platform {

std::optional<PropertyPath> PropertyPath::Parse(std::string_view text) {
  PropertyPath path;
  std::string_view rest = text;
  if (size_t colon = text.find(':'); colon != std::string_view::npos) {
    path.NodePath = std::string(text.substr(0, colon));
    rest = text.substr(colon + 1);
  }
  size_t dot = rest.find('.');
  // A dot at either end, as in ".color" or "Image.", would leave a part empty.
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == rest.size()) return std::nullopt;
  path.Component = std::string(rest.substr(0, dot));
  // "*" is stored as an empty name; ToString writes it back.
  if (path.Component == "*") path.Component.clear();
  path.Property = std::string(rest.substr(dot + 1));
  return path;
}

std::string PropertyPath::ToString() const {
  std::string text;
  if (!NodePath.empty()) text = NodePath + ":";
  text += Component.empty() ? std::string("*") : Component;
  text += ".";
  text += Property;
  return text;
}

}  // namespace platform
