/*
 * Forwards each operation to the manager that started the sound, passing the handle itself so that
 * the manager can match its index and generation against the pool. The manager is looked up again
 * on each call because it may be gone by then; commands then do nothing and getters return neutral
 * values.
 */
#include "platform/audio/SoundHandle.h"

#include "platform/audio/SoundManager.h"

namespace platform {

SoundHandle::SoundHandle(SoundManager* manager, uint32_t index, uint32_t generation)
    : _manager(manager), _index(index), _generation(generation) {}

bool SoundHandle::IsValid() const {
  SoundManager* m = _manager.Get();
  return m != nullptr && m->IsValid(*this);
}

bool SoundHandle::IsPlaying() const {
  SoundManager* m = _manager.Get();
  return m != nullptr && m->IsPlaying(*this);
}

void SoundHandle::Stop() const {
  if (SoundManager* m = _manager.Get()) m->Stop(*this);
}

void SoundHandle::Release() const {
  if (SoundManager* m = _manager.Get()) m->Release(*this);
}

void SoundHandle::SetVolume(float volume) const {
  if (SoundManager* m = _manager.Get()) m->SetVolume(*this, volume);
}

float SoundHandle::Volume() const {
  SoundManager* m = _manager.Get();
  return m != nullptr ? m->Volume(*this) : 0.f;
}

void SoundHandle::SetPitch(float pitch) const {
  if (SoundManager* m = _manager.Get()) m->SetPitch(*this, pitch);
}

float SoundHandle::Pitch() const {
  SoundManager* m = _manager.Get();
  return m != nullptr ? m->Pitch(*this) : 1.f;
}

// Also 0 for an invalid handle, so 0 alone doesn't tell a sound at its start from one that is
// gone.
double SoundHandle::Position() const {
  SoundManager* m = _manager.Get();
  return m != nullptr ? m->Position(*this) : 0.0;
}

}  // namespace platform
