/*
 * Hands TargetFrame to the application in Awake; later edits aren't forwarded.
 */
#include "Tools/Runtime/TargetFrameRate.h"

#include "platform/util/AppServices.h"

namespace Tesk::Tools {

void TargetFrameRate::Awake() { platform::AppServices::SetTargetFrameRate(TargetFrame); }

}  // namespace Tesk::Tools
