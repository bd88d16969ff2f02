#pragma once
// Registers every scene builder of the game with the scene manager, in build-index order.
#include <string>

namespace vorlen::scenes {

void RegisterScenes();
// The scene the game opens with.
std::string FirstSceneName();

}  // namespace vorlen::scenes
