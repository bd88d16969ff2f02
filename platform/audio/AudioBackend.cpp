/*
 * Chooses the audio backend at run time, trying the real device first, so callers get a usable
 * object either way.
 */
#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/util/Log.h"

namespace platform {

std::unique_ptr<AudioBackend> OpenAudioBackend() {
  // Only an empty result falls through to the silent backend; an exception from Open would reach
  // the caller.
  if (auto sdl = SdlMixerBackend::Open()) return sdl;
  Log::Warning("Sound is off for this run: no audio device could be opened");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
