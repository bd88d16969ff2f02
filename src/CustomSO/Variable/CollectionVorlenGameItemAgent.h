#pragma once
// The item views on screen: each view adds itself when it is set up and removes itself when it
// is destroyed; the battle button, the backpack views, the touch handler and the phases walk it.
// The list is not reset when the asset loads; it empties as the views go. A handle tests false
// once its view is destroyed.
#include "StateChannels/CollectionBase.h"
#include "platform/core/Object.h"

namespace Vorlen {
class VorlenGameItemAgent;
}

namespace Vorlen::GameAssets {

class CollectionVorlenGameItemAgent : public Tesk::Tools::CollectionBase<platform::Handle<VorlenGameItemAgent>> {
 public:
  CollectionVorlenGameItemAgent() = default;
};

}  // namespace Vorlen::GameAssets
