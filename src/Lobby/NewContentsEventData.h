#pragma once
// What the new-contents animation needs: where the icon flies to, whose sprite flies, and what
// runs when it has landed. Event data is transient: a listener copies what it keeps.
#include <functional>
#include <utility>

#include "platform/core/Node.h"
#include "platform/ui/Image.h"

namespace Vorlen::Lobby {

struct NewContentsEventData {
  NewContentsEventData() = default;
  NewContentsEventData(platform::Handle<platform::Node> newContents, platform::Handle<platform::Image> icon,
                       std::function<void()> unlockEvent)
      : NewContents(std::move(newContents)), Icon(std::move(icon)), UnlockEvent(std::move(unlockEvent)) {}

  platform::Handle<platform::Node> NewContents;
  platform::Handle<platform::Image> Icon;
  std::function<void()> UnlockEvent;
};

}  // namespace Vorlen::Lobby
