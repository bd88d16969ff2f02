/*
 * Checks the keys of a strategy's file but reads no values; a subclass with fields reads them in
 * its own Load.
 */
#include "StateChannels/ComponentStrategy.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Tools {

void ComponentStrategy<void>::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  if (!data.is_object()) ctx.Fail(data, "expected an object, " + platform::DescribeJsonValue(data));
  for (auto it = data.begin(); it != data.end(); ++it) {
    // "type" is accepted here, so IsKnownField overrides need not answer for it.
    if (it.key() == "type" || IsKnownField(it.key())) continue;
    ctx.FailField(data, it.key(), "unknown field of a '" + TypeName() + "' asset");
  }
}

}  // namespace Tesk::Tools
