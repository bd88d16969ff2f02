#pragma once
// A weak reference to one playing sound (an "audio source"), passed by value.
//
// It names a pooled source slot and the slot's generation; freeing the slot bumps the
// generation, so an old handle tests invalid instead of reaching the sound that reused the slot,
// and every operation on it does nothing. A default handle, or one whose sound manager is gone,
// is invalid too.
#include <cstdint>

#include "platform/core/Object.h"

namespace platform {

class SoundManager;

class SoundHandle {
 public:
  SoundHandle() = default;

  bool IsValid() const;
  explicit operator bool() const { return IsValid(); }
  // Valid and still sounding (a kept source that ended or was stopped is valid, not playing).
  bool IsPlaying() const;

  // Stops the sound. A source without NoRecycle is freed at once; a NoRecycle one is kept until
  // Release.
  void Stop() const;
  // Stops the sound and frees its source, whatever its options.
  void Release() const;

  void SetVolume(float volume) const;
  float Volume() const;  // 0 for an invalid handle
  void SetPitch(float pitch) const;
  float Pitch() const;  // 1 for an invalid handle
  // Seconds into the clip.
  double Position() const;

  bool operator==(const SoundHandle& o) const {
    return _manager == o._manager && _index == o._index && _generation == o._generation;
  }

  uint32_t Index() const { return _index; }
  uint32_t Generation() const { return _generation; }

 private:
  friend class SoundManager;
  SoundHandle(SoundManager* manager, uint32_t index, uint32_t generation);

  Handle<SoundManager> _manager;
  uint32_t _index = 0;
  uint32_t _generation = 0;  // 0 never names a live source
};

}  // namespace platform
