/*
 * Hands its own node to the platform's DontDestroyOnLoad on waking.
 */
#include "Engine/Util/KeepOnSceneLoad.h"

#include "platform/core/Node.h"

namespace Tesk::Engine {

void KeepOnSceneLoad::Awake() { platform::DontDestroyOnLoad(&GetNode()); }

}  // namespace Tesk::Engine
