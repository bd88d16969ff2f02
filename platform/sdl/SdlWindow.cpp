/*
 * Opens an SDL window with a renderer, accelerated or software, and turns SDL's events into quit,
 * focus, pause, resize and pointer callbacks. Once attached to a runtime, a hook in its input
 * phase drains the event queue, and each event is dispatched through one switch. Mouse buttons and
 * fingers end up as the same kind of pointer event, in pixels with y up. The table of held
 * pointers is shared by both, so that everything still down can be released when focus is lost or
 * the app goes to the background.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include "platform/core/Runtime.h"
#include "platform/sdl/GpuProbe.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// Returns -1 when no driver has that name, which SDL_CreateRenderer takes as "the first driver
// that supports the flags".
int SoftwareDriverIndex() {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && SDL_strcmp(info.name, "software") == 0) return i;
  }
  return -1;
}

}  // namespace

// Each failure returns early with no renderer, so the other methods check for null before using
// one.
SdlWindow::SdlWindow(SdlWindowOptions options) : _library(options.Offscreen) {
  // The default handlers look the runtime up when the event arrives, so the window may be made
  // before a runtime exists and may outlive it.
  _onQuit = [] {
    if (Runtime* runtime = Runtime::Current()) runtime->Quit();
  };
  _onFocus = [](bool focused) {
    if (Runtime* runtime = Runtime::Current()) runtime->NotifyFocus(focused);
  };
  _onPause = [](bool paused) {
    if (Runtime* runtime = Runtime::Current()) runtime->NotifyPause(paused);
  };
  if (!_library.Ok()) return;

  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
  _window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.Size.x,
                             options.Size.y, flags);
  if (_window == nullptr) {
    Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
    return;
  }
  Uint32 vsync = options.VSync ? SDL_RENDERER_PRESENTVSYNC : 0;
  bool accelerated = options.Renderer == RendererChoice::Accelerated;
  if (options.Renderer == RendererChoice::Automatic) {
    accelerated = HasGpuDevice();
    if (!accelerated) Log::Info("No GPU device; drawing with SDL's software renderer");
  }
  if (accelerated) {
    // Target textures are asked for because the render backend draws an accelerated frame into one
    // before copying it to the window.
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (_renderer == nullptr) {
      Log::Info(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
    }
  }
  // A prefix test, so "opengles2" matches as well as "opengl".
  if (_renderer != nullptr && RendererName().rfind("opengl", 0) == 0) _glRenderer = CurrentGlRenderer();
  // Only the automatic choice is reconsidered: a caller who asked for Accelerated keeps a GL
  // driver that draws on the CPU.
  if (_renderer != nullptr && options.Renderer == RendererChoice::Automatic && IsSoftwareRasterizer(_glRenderer)) {
    Log::Info("The GL driver draws on the CPU (" + _glRenderer + "); drawing with SDL's software renderer");
    SDL_DestroyRenderer(_renderer);
    _renderer = nullptr;
    _glRenderer.clear();
  }
  // Reached when software was chosen, when the accelerated renderer failed, and when it was just
  // discarded above.
  if (_renderer == nullptr) {
    // Asked for by index, so a SDL_RENDER_DRIVER hint naming another driver can't override
    // it. Without the framebuffer hint SDL may put the software renderer's pixels on screen
    // through a GL texture, loading GL drivers for a renderer chosen to avoid them; the hint
    // stays set because SDL reads it again whenever a resize remakes the window surface.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    _renderer = SDL_CreateRenderer(_window, SoftwareDriverIndex(), SDL_RENDERER_SOFTWARE);
  }
  // The window goes too, so a failed construction leaves neither a window nor a renderer.
  if (_renderer == nullptr) {
    Log::Error(std::string("Cannot make a renderer: ") + SDL_GetError());
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return;
  }
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SdlLibrary::KeepDriversLoadedUnderSanitizer();
}

// The hook captures this, so it is removed before anything it could reach is destroyed; the
// renderer goes before the window it draws to.
SdlWindow::~SdlWindow() {
  Detach();
  if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
  if (_window != nullptr) SDL_DestroyWindow(_window);
}

std::string SdlWindow::RendererName() const {
  SDL_RendererInfo info;
  if (_renderer == nullptr || SDL_GetRendererInfo(_renderer, &info) != 0) return {};
  return info.name;
}

Vec2Int SdlWindow::PixelSize() const {
  Vec2Int size;
  if (_renderer != nullptr) SDL_GetRendererOutputSize(_renderer, &size.x, &size.y);
  return size;
}

// Detaching first keeps at most one hook registered, even when called twice for the same runtime.
void SdlWindow::Attach(Runtime& runtime) {
  Detach();
  _runtime = &runtime;
  _hookId = runtime.AddHook(FramePhase::Input, [this] { PollEvents(); });
}

void SdlWindow::Detach() {
  // A runtime that already ended took its hooks with it.
  if (_runtime != nullptr && Runtime::Current() == _runtime) _runtime->RemoveHook(_hookId);
  _runtime = nullptr;
  _hookId = 0;
}

void SdlWindow::PollEvents() {
  if (!_library.Ok()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) HandleEvent(event);
}

// With a 800x600 window of 1600x1200 pixels both scales are 2, so point (0, 0) becomes (1, 1199):
// the middle of its 2x2 pixel block, counted from the bottom.
Vec2 SdlWindow::MouseToScreen(int x, int y) const {
  // Mouse positions come in window points, which differ from pixels on scaled displays; the
  // pixel's centre is what the UI hit-tests.
  Vec2Int pixels = PixelSize();
  int w = 0, h = 0;
  if (_window != nullptr) SDL_GetWindowSize(_window, &w, &h);
  float sx = w > 0 ? static_cast<float>(pixels.x) / w : 1.f;
  float sy = h > 0 ? static_cast<float>(pixels.y) / h : 1.f;
  return {(x + 0.5f) * sx, pixels.y - (y + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window, y down: (0.25, 0.25) at 800x600 pixels is
// (200, 450).
Vec2 SdlWindow::FingerToScreen(float x, float y) const {
  Vec2Int pixels = PixelSize();
  return {x * pixels.x, (1 - y) * pixels.y};
}

// Mouse buttons hold ids 0 and 1 in the same table, so a finger landing while the left button is
// down gets 1.
int SdlWindow::FreePointerId() const {
  int id = 0;
  while (_held.count(id) != 0) ++id;
  return id;
}

// The table is updated before the sink is called. A move overwrites the stored position, so a
// forced release is reported where the pointer was last seen.
void SdlWindow::Emit(PointerKind kind, int id, RawPointerButton button, Vec2 position) {
  if (kind == PointerKind::Up) {
    _held.erase(id);
  } else {
    _held[id] = {button, position};
  }
  if (_pointerSink) _pointerSink(RawPointerEvent{kind, id, button, position});
}

void SdlWindow::ReleaseAllPointers() {
  // Iterates over a copy, because Emit erases each entry from _held.
  auto held = _held;
  for (const auto& [id, pointer] : held) Emit(PointerKind::Up, id, pointer.Button, pointer.Position);
  // With these cleared, a late button release or finger motion for a pointer already released is
  // ignored.
  _mouseHeld[0] = _mouseHeld[1] = false;
  _fingerIds.clear();
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      if (_onQuit) _onQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // Passes the renderer's size in pixels, not the event's own size, which is in window
          // points.
          if (_onResize) _onResize(PixelSize());
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (_onFocus) _onFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Pointers are released before the focus handler runs, since the real release may go to
          // another window.
          ReleaseAllPointers();
          if (_onFocus) _onFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (_onPause) _onPause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (_onPause) _onPause(false);
          break;
        default:
          break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      ReleaseAllPointers();
      if (_onPause) _onPause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (_onPause) _onPause(false);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also reports touches as mouse events under this id; the finger cases already handle
      // them.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The slot doubles as the pointer id: 0 for left, 1 for right; other buttons are dropped.
      int slot = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
      if (slot < 0) break;
      bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A repeated press or a release without a press (it began outside the window) says
      // nothing new to the UI.
      if (_mouseHeld[slot] == down) break;
      _mouseHeld[slot] = down;
      Emit(down ? PointerKind::Down : PointerKind::Up, slot, slot == 0 ? RawPointerButton::Left : RawPointerButton::Right,
           MouseToScreen(event.button.x, event.button.y));
      break;
    }
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      Vec2 position = MouseToScreen(event.motion.x, event.motion.y);
      // One move per held button, and none while no button is down.
      for (int slot = 0; slot < 2; ++slot) {
        if (_mouseHeld[slot]) {
          Emit(PointerKind::Move, slot, slot == 0 ? RawPointerButton::Left : RawPointerButton::Right, position);
        }
      }
      break;
    }
    case SDL_FINGERDOWN: {
      if (_fingerIds.count(event.tfinger.fingerId) != 0) break;
      int id = FreePointerId();
      _fingerIds[event.tfinger.fingerId] = id;
      // The finger given id 0 acts as the left button, any other as the right.
      Emit(PointerKind::Down, id, id == 0 ? RawPointerButton::Left : RawPointerButton::Right,
           FingerToScreen(event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto it = _fingerIds.find(event.tfinger.fingerId);
      if (it == _fingerIds.end()) break;
      int id = it->second;
      bool up = event.type == SDL_FINGERUP;
      if (up) _fingerIds.erase(it);
      auto held = _held.find(id);
      // The button comes from the press, and is read before Emit erases the entry on release.
      RawPointerButton button = held != _held.end() ? held->second.Button : RawPointerButton::Left;
      Emit(up ? PointerKind::Up : PointerKind::Move, id, button, FingerToScreen(event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_RENDER_DEVICE_RESET:
      if (_onDeviceReset) _onDeviceReset();
      break;
    default:
      break;
  }
}

}  // namespace platform
