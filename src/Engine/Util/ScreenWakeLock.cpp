/*
 * Changes a static platform setting on start; nothing here restores it.
 */
#include "Engine/Util/ScreenWakeLock.h"

#include "platform/util/AppServices.h"

namespace Tesk::Engine {

void ScreenWakeLock::Start() { platform::AppServices::SetSleepTimeout(platform::AppServices::NeverSleep); }

}  // namespace Tesk::Engine
