#pragma once
// One page of the lobby's stage carousel: the stage's level label, name and icon, and its clear
// mark.
//
// The mark follows the stage's clear flag only for stages the lobby has already shown cleared
// (display clear level at or above the stage key). A stage cleared in the last run keeps the
// template's mark state until the carousel's clear sequence plays its mark animation, so the
// player sees the clear arrive.
#include <string>

#include "Core/Stage/StageDataAsset.h"
#include "StateChannels/InspectorEvent.h"
#include "StateChannels/StoredVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Vorlen::Lobby {

class LobbyStageUI : public platform::Component {
 public:
  // Seconds of game time the clear-mark animation is given.
  static constexpr float ClearMarkSeconds = 1.5f;

  // Template data.
  Tesk::Tools::StoredVariableInt* _displayClearStageLevel = nullptr;
  platform::Handle<platform::Text> _levelNameText;
  platform::Handle<platform::Text> _nameText;
  platform::Handle<platform::Image> _icon;
  platform::Handle<platform::Node> _clearObject;
  // Plays the clear-mark animation.
  Tesk::Tools::InspectorEvent<> _clearMarkEvent;

  void Initialize(const Core::StageDataAsset* stageDataAsset);
  // Shows the page's stage; a page without a stage shows nothing.
  void Refresh();
  // Plays the clear-mark animation and completes after its time.
  platform::Task<> ShowClearMarkEvent();

  const Core::StageDataAsset* StageData() const { return _stageDataAsset; }

 private:
  const Core::StageDataAsset* _stageDataAsset = nullptr;
};

}  // namespace Vorlen::Lobby
