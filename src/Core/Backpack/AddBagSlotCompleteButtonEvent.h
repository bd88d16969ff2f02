#pragma once
// The complete button of the backpack expansion. It starts unusable each time it is enabled; the
// expansion's button flag, routed through _buttonEventSplitter, makes it usable or not (the scene
// greys it through InActiveButton and blocks its click while unusable). A click asks the expansion
// to apply the ticked cells; only once the expansion has ended (no cell left to open) do the
// manage screen's buttons go back to their default contents, so a refused apply keeps the button
// on screen for another try.
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

class AddBagSlotCompleteButtonEvent : public platform::Component {
 public:
  static constexpr platform::Color InActiveColor{0.5f, 0.5f, 0.5f, 1};
  static constexpr platform::Color ActiveColor{1, 1, 1, 1};

  // Scene data.
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _buttonEventSplitter;
  platform::Handle<platform::Graphic> _image;
  platform::Handle<platform::Text> _text;
  Tesk::Tools::GameEvent* _changeButtonContentsDefault = nullptr;
  Tesk::Tools::GameEvent* _addBagSlotCompleteEvent = nullptr;
  // The cells the expansion still waits to open; unset, every click counts as the end.
  Tesk::Tools::RuntimeVariableInt* _expandSlotCount = nullptr;

  void InActiveButton(bool isInActive);
  void OnAddBagSlotCompleteButtonClicked();

 protected:
  void OnEnable() override;
};

}  // namespace Vorlen::Core
