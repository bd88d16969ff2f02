/*
 * Forwards each call to one list, keeping no previous value to compare.
 */
#include "StateChannels/BooleanEventSplitter.h"

namespace Tesk::Tools {

void BooleanEventSplitter::OnValueChanged(bool value) {
  if (value)
    OnTrueEventTriggered.Invoke();
  else
    OnFalseEventTriggered.Invoke();
}

}  // namespace Tesk::Tools
