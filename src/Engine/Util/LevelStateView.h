#pragma once
// Shows one of several looks of a UI element by number: a backpack cell, a drop zone, a panel
// tab, a mastery icon. The caller names a state; the scene binds what each state does.
//
// SetState(level, isDefault):
//   the level already shown   nothing at all
//   first change (or every change with _alwaysInitialize)   the neutral look first
//   then the level's action from _stateEvent, or, with isDefault or without such an entry, the
//   level's action from _defaultStateEvent; a level with neither is still recorded as shown
//
// Disabling or re-enabling the view does not reset it.
#include "StateChannels/InspectorEvent.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/core/Component.h"

namespace Tesk::Engine {

class LevelStateView : public platform::Component {
 public:
  // The level of a view that has shown nothing yet.
  static constexpr int NoLevel = -999;

  // Scene data.
  bool _alwaysInitialize = false;
  Tools::InspectorEvent<> _actInitialize;
  Tools::SerializeDictionary<int, Tools::InspectorEvent<>> _stateEvent;
  Tools::SerializeDictionary<int, Tools::InspectorEvent<>> _defaultStateEvent;

  void SetState(int level, bool isDefault = false);

  int CurrentLevel() const { return _currentLevel; }
  bool IsInitialized() const { return _isInitialized; }

 private:
  bool _isInitialized = false;
  int _currentLevel = NoLevel;
};

}  // namespace Tesk::Engine
