#pragma once
// What an animator-parameter wrapper does when its owner is enabled.
namespace Corvane::Core {

enum class EnableAction {
  EnableBehaviour = 0,  // announce the current value again
  DoNothing = 1,
};

}  // namespace Corvane::Core
