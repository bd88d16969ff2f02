#pragma once
// The look of one cell marker of an item's shape. What showing, colouring and lighting a marker
// do is bound by the scene (the marker template): code only hands it the values.
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/InspectorEvent.h"
#include "platform/core/Component.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class ItemSlotView : public platform::Component {
 public:
  // Scene data: show or hide the marker; take a colour (the item's grade colour on Equip cells).
  Tesk::Tools::InspectorEvent<bool> OnDisplay;
  Tesk::Tools::InspectorEvent<platform::Color> OnSetupColor;
  // Routes lit and unlit to the marker's looks; only markers that can light (Chain cells) have
  // one.
  Tesk::Tools::BooleanEventSplitter* _lightUp = nullptr;

  bool IsLightUp() const { return _isLightUp; }
  // A marker without a splitter cannot light and keeps its state.
  void OnLightUpEvent(bool isOn);

 private:
  bool _isLightUp = false;
};

}  // namespace Vorlen::Core
