#pragma once
// The position of a transform (a node carries its own), in the world or relative to the
// parent as PositionSpace says; for any other value of PositionSpace the getter answers
// (0, 0, 0) and the setter does nothing. Nodes lie in the plane: z reads 0 and is ignored.
//
// File: {"type": "TransformPositionInjector", "positionSpace": "World"}; Local by default.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "StateChannels/PropertyInjector.h"
#include "StateChannels/TransformSpace.h"
#include "platform/core/Node.h"

namespace Tesk::Tools {

class TransformPositionInjector : public PropertyInjector<platform::Node> {
 public:
  Internal::TransformSpace PositionSpace = Internal::TransformSpace::Local;

  platform::Vec3 GetVector3(platform::Object* component) const override;
  void SetVector3(platform::Object* component, platform::Vec3 value) const override;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

 protected:
  bool IsKnownField(std::string_view field) const override { return field == "positionSpace"; }
};

}  // namespace Tesk::Tools
