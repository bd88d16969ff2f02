#pragma once
// The channel between the mastery nodes and the tooltip (and whatever else wants to hear a node
// pressed): nodes raise its typed event with a payload; its stored value is not used. Its file
// holds no value, as a scene object cannot be named in data.
//   {"type": "RuntimeVariableMasteryTooltipData"}
#include "Meta/Mastery/MasteryTooltipData.h"
#include "StateChannels/ChannelValue.h"
#include "StateChannels/RuntimeVariableBase.h"

namespace Tesk::Tools {

template <>
struct ChannelValue<Vorlen::Lobby::MasteryTooltipData> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value,
                   Vorlen::Lobby::MasteryTooltipData& out) {
    if (!value.is_null())
      reader.Fail(value, "expected null (a pressed node is a scene object, set only at run time), " +
                             platform::DescribeJsonValue(value));
    out = {};
  }
  static void Write(const Vorlen::Lobby::MasteryTooltipData&, nlohmann::json& out) { out = nullptr; }
};

}  // namespace Tesk::Tools

namespace Vorlen::Lobby {

class RuntimeVariableMasteryTooltipData : public Tesk::Tools::RuntimeVariableBase<MasteryTooltipData> {
 public:
  RuntimeVariableMasteryTooltipData() = default;
};

}  // namespace Vorlen::Lobby
