/*
 * Converts between a node's planar position and Vec3 values, with PositionSpace, loaded from the
 * asset's data, choosing the coordinates for both directions. When Get yields no node, the getter
 * defers to the base class and the setter returns.
 */
#include "StateChannels/TransformPositionInjector.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Tools {

platform::Vec3 TransformPositionInjector::GetVector3(platform::Object* component) const {
  const platform::Node* node = Get(component);
  if (node == nullptr) return PropertyInjector<>::GetVector3(component);
  switch (PositionSpace) {
    case Internal::TransformSpace::World:
      return platform::Vec3(node->Position());
    case Internal::TransformSpace::Local:
      return platform::Vec3(node->LocalPosition());
  }
  // Reached only when PositionSpace holds a number other than the two enumerators.
  return {0, 0, 0};
}

void TransformPositionInjector::SetVector3(platform::Object* component, platform::Vec3 value) const {
  platform::Node* node = Get(component);
  if (node == nullptr) return;
  switch (PositionSpace) {
    case Internal::TransformSpace::World:
      // Only x and y are passed on: (3, 4, 9) puts the node at (3, 4).
      node->SetPosition(value.xy());
      return;
    case Internal::TransformSpace::Local:
      node->SetLocalPosition(value.xy());
      return;
  }
}

void TransformPositionInjector::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  PropertyInjector<platform::Node>::Load(ctx, data);
  PositionSpace = ctx.Enum(data, "positionSpace", Internal::TransformSpace::Local);
}

void TransformPositionInjector::Save(nlohmann::json& data) const {
  platform::JsonWriter writer;
  writer.WriteValue(PositionSpace, data["positionSpace"]);
}

}  // namespace Tesk::Tools
