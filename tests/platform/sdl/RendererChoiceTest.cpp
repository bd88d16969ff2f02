// Which renderer the game window draws with: the GL driver names that mean "a CPU draws this",
// and the automatic choice never ending on one of them.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/GpuProbe.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

TEST(RendererChoice, SoftwareRasterizersAreToldFromHardwareDrivers) {
  struct Case {
    const char* GlRenderer;
    bool Software;
  };
  const Case cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa DRI swrast", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"Apple Software Renderer", true},
      {"Microsoft Basic Render Driver", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"Adreno (TM) 650", false},
      {"Mali-G78", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.GlRenderer), c.Software) << c.GlRenderer;
}

TEST(RendererChoice, AutomaticNeverDrawsThroughASoftwareGlDriver) {
  SdlWindowOptions options;
  options.Hidden = true;
  options.Offscreen = PreferOffscreen::Yes;
  ASSERT_EQ(options.Renderer, RendererChoice::Automatic) << "the game window chooses by itself";
  SdlWindow window(options);
  ASSERT_TRUE(window.IsOpen());
  if (window.RendererName() == "software") {
    EXPECT_TRUE(window.GlRendererName().empty());
  } else {
    EXPECT_FALSE(IsSoftwareRasterizer(window.GlRendererName())) << window.GlRendererName();
  }
  if (!HasGpuDevice()) {
    EXPECT_EQ(window.RendererName(), "software");
  }
}

TEST(RendererChoice, AcceleratedKeepsWhatTheDriverGives) {
  SdlWindowOptions options;
  options.Hidden = true;
  options.Offscreen = PreferOffscreen::Yes;
  options.Renderer = RendererChoice::Accelerated;
  SdlWindow window(options);
  ASSERT_TRUE(window.IsOpen());
  // Tests and tools that ask for it get the GL driver even where it draws on the CPU.
  if (window.RendererName().rfind("opengl", 0) == 0) {
    EXPECT_FALSE(window.GlRendererName().empty());
  }
}

}  // namespace
}  // namespace platform
