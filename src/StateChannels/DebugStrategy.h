#pragma once
// A marker asset with neither fields nor operations, offered as the Debug entry at the top of
// the framework's asset menu.
#include "platform/assets/Asset.h"

namespace Tesk::Tools {

class DebugStrategy : public platform::Asset {};

}  // namespace Tesk::Tools
