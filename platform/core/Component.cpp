/*
 * Passes enable changes to the world and creates each cancellation source on first request, so
 * unused tokens cost nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

void Component::Update() { World::Get().NoteEmptyFrameCallback(); }

void Component::LateUpdate() { World::Get().NoteEmptyFrameCallback(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Before Awake only the flag is stored, as there is no lifecycle state to refresh yet.
  if (_awoken) World::Get().RefreshComponent(this);
}

CancellationToken Component::GetCancellationTokenOnDestroy() {
  if (!_destroySource) {
    _destroySource = std::make_unique<CancellationSource>();
    if (_destroyed) _destroySource->Cancel();
  }
  return _destroySource->Token();
}

CancellationToken Component::GetCancellationTokenOnDisable() {
  if (!_disableSource) {
    _disableSource = std::make_unique<CancellationSource>();
    // Also covers a component not yet enabled for the first time.
    if (!_enableCalled) _disableSource->Cancel();
  }
  return _disableSource->Token();
}

}  // namespace platform
