#pragma once
// The loading scene every scene change goes through ("Loading_Default"): the loading screen on
// its own canvas, and the scene's ready mark, set once the builder is done.
#include "platform/core/Scene.h"

namespace vorlen::scenes {

void BuildLoadingScene(platform::Scene& scene);
// Registers BuildLoadingScene under "Loading_Default".
void RegisterLoadingScene();

}  // namespace vorlen::scenes
