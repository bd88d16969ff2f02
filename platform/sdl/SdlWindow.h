#pragma once
// The game's window: 540 x 960 points, resizable, titled "Vorlen", with the renderer the
// options ask for (see RendererChoice). The render size is the window's size in pixels: the
// canvas scaler, not SDL, maps the reference resolution onto it.
//
// Each frame, in the runtime's input phase (see Attach), PollEvents turns SDL's events into
//   quit             -> the quit handler (default: Runtime::Quit)
//   focus gained/lost -> the focus handler (default: Runtime::NotifyFocus); losing focus also
//                       releases every held pointer, since the release may never arrive
//   minimised/restored, app sent to background/foreground -> the pause handler
//                       (default: Runtime::NotifyPause)
//   size changed     -> the resize handler, with the new size in pixels
//   mouse, fingers   -> RawPointerEvents for the pointer sink (see RawPointerEvent.h); the
//                       mouse events SDL makes up from fingers are dropped, as the fingers
//                       already came through
//   render device reset -> the device reset handler (the backend rebuilds its textures)
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/sdl/RawPointerEvent.h"
#include "platform/sdl/SdlLibrary.h"
#include "platform/util/Math.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace platform {

class Runtime;

// Accelerated  SDL's accelerated renderer, or its software one where none can be made
// Software     SDL's software renderer
// Automatic    accelerated where a GPU draws it; software where the accelerated renderer would
//              be a GL driver rasterising on the CPU itself (GpuProbe.h), which starts slower,
//              holds more memory and draws no faster than SDL's own software renderer
enum class RendererChoice { Automatic, Accelerated, Software };

struct SdlWindowOptions {
  std::string Title = "Vorlen";
  Vec2Int Size{540, 960};  // points; pixels on a display without scaling
  bool Resizable = true;
  bool Hidden = false;
  bool VSync = false;  // the runtime paces frames itself
  RendererChoice Renderer = RendererChoice::Automatic;
  PreferOffscreen Offscreen = PreferOffscreen::No;
};

class SdlWindow {
 public:
  using PointerSink = std::function<void(const RawPointerEvent&)>;

  explicit SdlWindow(SdlWindowOptions options = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // False when the window or its renderer could not be made; the reason went to the log.
  bool IsOpen() const { return _renderer != nullptr; }
  SDL_Window* Window() const { return _window; }
  SDL_Renderer* Renderer() const { return _renderer; }
  std::string RendererName() const;
  // The GL driver's own name for an accelerated GL renderer ("llvmpipe (LLVM 15.0.6, ...)");
  // empty for SDL's software renderer and renderers that are not GL.
  const std::string& GlRendererName() const { return _glRenderer; }
  // The size of the drawing surface in pixels.
  Vec2Int PixelSize() const;

  void SetPointerSink(PointerSink sink) { _pointerSink = std::move(sink); }
  void SetQuitHandler(std::function<void()> fn) { _onQuit = std::move(fn); }
  void SetFocusHandler(std::function<void(bool focused)> fn) { _onFocus = std::move(fn); }
  void SetPauseHandler(std::function<void(bool paused)> fn) { _onPause = std::move(fn); }
  void SetResizeHandler(std::function<void(Vec2Int pixels)> fn) { _onResize = std::move(fn); }
  void SetDeviceResetHandler(std::function<void()> fn) { _onDeviceReset = std::move(fn); }

  // Handles every pending event.
  void PollEvents();
  void HandleEvent(const SDL_Event& event);

  // Polls events in the runtime's input phase until Detach or destruction.
  void Attach(Runtime& runtime);
  void Detach();

 private:
  Vec2 MouseToScreen(int x, int y) const;
  Vec2 FingerToScreen(float x, float y) const;
  int FreePointerId() const;
  void Emit(PointerKind kind, int id, RawPointerButton button, Vec2 position);
  void ReleaseAllPointers();

  SdlLibrary _library;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::string _glRenderer;

  PointerSink _pointerSink;
  std::function<void()> _onQuit;
  std::function<void(bool)> _onFocus;
  std::function<void(bool)> _onPause;
  std::function<void(Vec2Int)> _onResize;
  std::function<void()> _onDeviceReset;

  // Pointers held down, by touch id, with where they were last seen.
  struct Held {
    RawPointerButton Button;
    Vec2 Position;
  };
  std::map<int, Held> _held;
  bool _mouseHeld[2] = {false, false};  // left, right
  std::map<int64_t, int> _fingerIds;  // SDL finger id -> touch id

  Runtime* _runtime = nullptr;
  int _hookId = 0;
};

}  // namespace platform
