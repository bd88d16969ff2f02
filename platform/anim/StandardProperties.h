#pragma once
// The properties every registry starts with: the node's own, and those of the UI and 2D-world
// components this layer knows.
namespace platform {
class PropertyRegistry;
namespace detail {
void RegisterStandardProperties(PropertyRegistry& registry);
}
}  // namespace platform
