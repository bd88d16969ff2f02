#pragma once
// One floating-text request: the words to show and, optionally, the world point to show them at
// (without one the text shows at its pool's own place).
#include <optional>
#include <string>

#include "platform/util/Math.h"

namespace Vorlen::Core {

struct FloatingTextData {
  std::optional<platform::Vec2> Position;
  std::string Text;

  FloatingTextData() = default;
  FloatingTextData(std::optional<platform::Vec2> position, std::string text) : Position(position), Text(std::move(text)) {}
};

}  // namespace Vorlen::Core
