/*
 * Looks for graphics device nodes on desktop Linux, and reads and classifies the renderer name of
 * the current GL context. The device check needs no SDL state, while the name query needs a GL
 * context already current on the calling thread; its result can go straight to the classifier,
 * which finds no match in an empty string.
 */
#include "platform/sdl/GpuProbe.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace platform {

bool HasGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  for (const char* node : {"/dev/nvidia0", "/dev/dxg"}) {
    if (std::filesystem::exists(node, ec)) return true;
  }
  // The error_code overloads don't throw: a missing /dev/dri sets ec, which ends the loop and
  // leads to false.
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

std::string CurrentGlRenderer() {
  if (SDL_GL_GetCurrentContext() == nullptr) return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return {};
  constexpr unsigned int GlRenderer = 0x1F01;
  const unsigned char* name = getString(GlRenderer);
  return name != nullptr ? reinterpret_cast<const char*>(name) : std::string();
}

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  // Taking unsigned char keeps bytes above 127 from reaching std::tolower as negative values,
  // which is undefined.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // Mesa's llvmpipe, softpipe and the old swrast; Google's SwiftShader; the generic names
  // Apple's and Microsoft's CPU fallbacks report. Hardware drivers may name LLVM (radeonsi
  // does) but never these.
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "swiftshader", "software rasterizer",
                           "software renderer", "basic render driver"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

}  // namespace platform
