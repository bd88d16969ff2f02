#pragma once
// A base for pooled components that set themselves up when handed out. Nothing in the game
// derives from it yet.
#include "platform/core/Component.h"

namespace Tesk::Engine {

class ComponentObject : public platform::Component {
 public:
  virtual void Initialize() = 0;
};

}  // namespace Tesk::Engine
