#include "platform/services/MainLoopPost.h"

#include <utility>

#include "platform/core/Task.h"
#include "platform/core/Waits.h"

namespace platform {
namespace {

// The callback is a parameter, so it lives in the coroutine frame, not in a temporary of the
// co_await expression.
Task<> RunNextFrame(std::function<void()> callback) {
  co_await NextFrame();
  if (callback) callback();
}

}  // namespace

void PostToMainLoop(std::function<void()> callback) { RunNextFrame(std::move(callback)).Forget(); }

}  // namespace platform
