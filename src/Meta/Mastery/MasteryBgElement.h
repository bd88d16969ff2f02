#pragma once
// The lock shade behind one row of the mastery tree: shown over rows the player's level has not
// reached yet.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorlen::Meta {

class MasteryBgElement : public platform::Component {
 public:
  // Template data.
  platform::Handle<platform::Node> _backGround;

  // A new background starts shaded.
  void Initialize() { EnableLockBackGround(true); }
  void EnableLockBackGround(bool enable);
  bool IsLockBackGround() const;
};

}  // namespace Vorlen::Meta
