#pragma once
// Shows one resource amount: the resource's icon and the amount as a plain decimal number
// without grouping. A resource without an icon shows no picture (the image is switched off).
#include "Core/GameData/GameResourceItem.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Vorlen::Meta {

class GameResourceItemView : public platform::Component {
 public:
  // Scene data.
  const GameAssets::VorlenDataAsset* _vorlenData = nullptr;
  platform::Handle<platform::Image> _iconImage;
  platform::Handle<platform::Text> _valueText;

  void Refresh(const GameResourceItem& item);
};

}  // namespace Vorlen::Meta
