#pragma once
// A marker a scene places on canvases; it has no fields and does nothing.
#include "platform/core/Component.h"

namespace Vorlen::UI {

class SetupCanvasOrder : public platform::Component {};

}  // namespace Vorlen::UI
