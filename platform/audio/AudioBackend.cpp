#include "platform/audio/AudioBackend.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/util/Log.h"

namespace platform {

namespace {

// Whether this machine can play sound at all. On a Linux desktop without a sound card or a sound
// server SDL still spends a tenth of a second looking for a device (its ALSA device watcher
// sleeps that long before it can be stopped), so it isn't asked; a driver named in
// SDL_AUDIODRIVER (the dummy one of tests, say) is always tried. Elsewhere: always true.
bool MayHaveAudioOutput() {
#if defined(__linux__) && !defined(__ANDROID__)
  if (const char* driver = std::getenv("SDL_AUDIODRIVER"); driver != nullptr && *driver != '\0') return true;
  if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') return true;
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
    for (const char* socket : {"pulse/native", "pipewire-0"}) {
      if (std::filesystem::exists(std::filesystem::path(runtime) / socket, ec)) return true;
    }
  }
  if (std::filesystem::exists("/dev/dsp", ec)) return true;
  for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;  // a playback device
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

std::unique_ptr<AudioBackend> OpenAudioBackend() {
  if (!MayHaveAudioOutput()) {
    Log::Info("No sound card or sound server on this machine: sound is off for this run");
    return std::make_unique<NullAudioBackend>();
  }
  if (auto sdl = SdlMixerBackend::Open()) return sdl;
  Log::Warning("Sound is off for this run: no audio device could be opened");
  return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
