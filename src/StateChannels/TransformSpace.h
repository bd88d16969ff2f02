#pragma once
// Which coordinates a transform property is read and written in: the node's own, relative to
// its parent (Local), or the world's (World). Files name the member ("World").
#include <cstdint>

#include "platform/assets/EnumNames.h"

namespace Tesk::Tools::Internal {

enum class TransformSpace : int32_t { Local = 0, World = 1 };

}  // namespace Tesk::Tools::Internal

template <>
struct platform::EnumNames<Tesk::Tools::Internal::TransformSpace> {
  static constexpr platform::EnumEntry<Tesk::Tools::Internal::TransformSpace> Table[] = {
      {Tesk::Tools::Internal::TransformSpace::Local, "Local"},
      {Tesk::Tools::Internal::TransformSpace::World, "World"},
  };
};
