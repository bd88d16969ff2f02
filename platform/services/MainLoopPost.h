#pragma once
// How the local services answer "later": a callback posted here runs on the main loop at the
// next frame's task resumptions, the way a device SDK's callbacks reach the game's thread.
// A callback posted while no frame loop runs waits for the next one; one still pending when the
// frame loop shuts down never runs.
#include <functional>

namespace platform {

void PostToMainLoop(std::function<void()> callback);

}  // namespace platform
