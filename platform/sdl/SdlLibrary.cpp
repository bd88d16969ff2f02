/*
 * Starts SDL's video and event subsystems in the constructor and gives them back in the
 * destructor, leaning on SDL's count per subsystem so that several holders can overlap. SDL_ttf
 * comes up after video and goes down before it; its failure is logged but leaves Ok() true.
 */
#include "platform/sdl/SdlLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VORLEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORLEN_ASAN 1
#endif
#endif

#if defined(VORLEN_ASAN) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "platform/util/Log.h"

namespace platform {

SdlLibrary::SdlLibrary(PreferOffscreen offscreen) {
  // Asked before SDL_InitSubSystem, after which the answer would be yes. The same value decides
  // whether the hint is set and whether it is reset.
  bool videoRunning = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  // A hint of normal priority loses to the SDL_VIDEODRIVER variable, which is what we want.
  if (offscreen == PreferOffscreen::Yes && !videoRunning) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  _ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  if (offscreen == PreferOffscreen::Yes && !videoRunning) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!_ok) {
    Log::Error(std::string("SDL could not start video: ") + SDL_GetError());
    return;
  }
  _ttf = TTF_Init() == 0;
  if (!_ttf) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
}

void SdlLibrary::KeepDriversLoadedUnderSanitizer() {
#if defined(VORLEN_ASAN) && defined(__linux__)
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
          // The handle is kept on purpose: with RTLD_NODELETE the library stays mapped anyway.
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
        // A non-zero result would end the walk at this library.
        return 0;
      },
      nullptr);
#endif
}

SdlLibrary::~SdlLibrary() {
  if (!_ok) return;
  if (_ttf) TTF_Quit();
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

}  // namespace platform
