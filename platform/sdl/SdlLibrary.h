#pragma once
// Keeps SDL's video and event subsystems (and SDL_ttf) started while any holder lives. Windows
// and capture helpers each hold one, so the first to open starts SDL and the last to close
// stops it, and audio code may start and stop its own subsystem independently.
//
// A holder made with PreferOffscreen::Yes asks for the in-memory video driver when video is not
// running yet and SDL_VIDEODRIVER does not name another, so a tool that renders a picture
// opens no window on the desktop.
namespace platform {

enum class PreferOffscreen { No, Yes };

class SdlLibrary {
 public:
  explicit SdlLibrary(PreferOffscreen offscreen = PreferOffscreen::No);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  // False when SDL could not start video; the error went to the log.
  bool Ok() const { return _ok; }

  // In builds with AddressSanitizer, keeps every shared library loaded so far loaded for the
  // rest of the process. SDL unloads the graphics drivers it opened (GL, EGL, Mesa's) when
  // video stops, and the leak checker then reports what those drivers still referenced from
  // their own globals as lost; the reports name no function, so no suppression can match
  // them. Does nothing in other builds. Called once a renderer exists.
  static void KeepDriversLoadedUnderSanitizer();

 private:
  bool _ok = false;
  bool _ttf = false;
};

}  // namespace platform
