#pragma once
// Telling a real GPU from a graphics driver that draws on the CPU.
//
// On a machine without a GPU, SDL's accelerated renderer is a GL driver that rasterises in
// software (Mesa's llvmpipe, say): it takes tens of milliseconds to load, compiles its shaders
// on the first run, keeps a compiler in memory and draws no faster than SDL's own software
// renderer. The window uses these two tests to pick the software renderer there:
//
//   HasGpuDevice          before anything is loaded: on Linux, whether the kernel offers a
//                         graphics device node (/dev/dri, NVIDIA's, WSL's); elsewhere
//                         (Android, desktops of other systems) always true
//   IsSoftwareRasterizer  after an accelerated renderer exists: whether the GL_RENDERER
//                         string of its context names a software rasteriser
#include <string>
#include <string_view>

namespace platform {

bool HasGpuDevice();
// The GL_RENDERER string of the current GL context; empty when there is none.
std::string CurrentGlRenderer();
bool IsSoftwareRasterizer(std::string_view glRenderer);

}  // namespace platform
