// The game's executable: opens the window and runs the frame loop until the player quits.
#include "platform/core/Runtime.h"

int main() {
  platform::Runtime runtime(platform::RuntimeOptions{.FixedDelta = 0});
  runtime.Step();
  return 0;
}
