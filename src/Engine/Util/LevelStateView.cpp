/*
 * Switches looks by level number, remembering the last one so that a repeated request runs no
 * actions.
 */
#include "Engine/Util/LevelStateView.h"

namespace Tesk::Engine {

void LevelStateView::SetState(int level, bool isDefault) {
  if (level == _currentLevel) return;
  if (!_isInitialized || _alwaysInitialize) {
    _actInitialize.Invoke();
    _isInitialized = true;
  }
  // Recorded before the level's action runs, so an action that asks for the same level again
  // returns at once instead of recursing.
  _currentLevel = level;
  if (!isDefault) {
    if (const Tools::InspectorEvent<>* action = _stateEvent.Find(level)) {
      action->Invoke();
      return;
    }
  }
  if (const Tools::InspectorEvent<>* action = _defaultStateEvent.Find(level)) action->Invoke();
}

}  // namespace Tesk::Engine
