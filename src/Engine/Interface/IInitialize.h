#pragma once
// The initialisation surface shared by scene roots and agents: whether the object has finished
// its set-up, and the operation that performs it.
namespace Tesk::Engine {

class IInitialize {
 public:
  virtual ~IInitialize() = default;
  virtual bool Initialized() const = 0;
  virtual void Initialize() = 0;
};

}  // namespace Tesk::Engine
