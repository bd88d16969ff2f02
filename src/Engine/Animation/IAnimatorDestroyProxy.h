#pragma once
// What an animation state calls to have its object removed (AnimatorDestroyBehaviour). It sits
// on the animator's node; what "destroy" means is the implementer's.
namespace Corvane::Core {

class IAnimatorDestroyProxy {
 public:
  virtual ~IAnimatorDestroyProxy() = default;
  virtual void RequestDestroy() = 0;
};

}  // namespace Corvane::Core
