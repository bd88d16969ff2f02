/*
 * Switches the row's shade node on and off and keeps no flag of its own, so without a shade the
 * query answers false.
 */
#include "Meta/Mastery/MasteryBgElement.h"

#include "platform/core/Node.h"

namespace Vorlen::Meta {

void MasteryBgElement::EnableLockBackGround(bool enable) {
  if (platform::Node* shade = _backGround.Get()) shade->SetActive(enable);
}

bool MasteryBgElement::IsLockBackGround() const {
  platform::Node* shade = _backGround.Get();
  return shade != nullptr && shade->ActiveSelf();
}

}  // namespace Vorlen::Meta
