// The game's executable: opens the window, wires the SDL backend into the frame loop and runs the
// game from its first scene until the player closes the window.
//
//   vorlen                          play
//   vorlen --frames N               stop after N frames (fixed 1/60 s steps, repeatable)
//   vorlen --screenshot out.png     with --frames: save the last frame as a PNG
//   vorlen --scene NAME             start from another scene
#include <cstdlib>
#include <random>
#include <string>

#include "scenes/GameSetup.h"
#include "scenes/Scenes.h"
#include "Audio/AudioTableAsset.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundManager.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene2d/WorldRenderer.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/ServiceJournal.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/UIRenderer.h"
#include "platform/util/Log.h"

namespace {

struct Options {
  int Frames = -1;
  std::string Screenshot;
  std::string Scene;
};

Options Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) o.Frames = std::atoi(argv[++i]);
    else if (arg == "--screenshot" && hasValue) o.Screenshot = argv[++i];
    else if (arg == "--scene" && hasValue) o.Scene = argv[++i];
    else platform::Log::Warning("Unknown argument: " + arg);
  }
  return o;
}

platform::PointerButton ToUiButton(platform::RawPointerButton b) {
  return b == platform::RawPointerButton::Right ? platform::PointerButton::Right : platform::PointerButton::Left;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace platform;
  Options options = Parse(argc, argv);
  bool scripted = options.Frames >= 0;

  KeyValueStore::OpenDefault();
  // What the game asks of the local services (analytics, attribution, ads, notifications) goes
  // to a journal beside the save, so a desktop run shows it.
  ServiceJournal::Open(ServiceJournal::DefaultPath());
  Runtime runtime(RuntimeOptions{.FixedDelta = scripted ? 1.f / 60.f : 0.f,
                                 .Seed = static_cast<uint32_t>(scripted ? 1 : std::random_device{}())});

  SdlWindow window;
  if (!window.IsOpen()) {
    Log::Error("The game window could not be opened");
    return 1;
  }
  SdlRenderBackend backend(window);
  RenderBackend::SetCurrent(&backend);
  window.SetPointerSink([](const RawPointerEvent& e) {
    switch (e.Kind) {
      case PointerKind::Down: InputQueue::PushPointerDown(e.Position, e.Id, ToUiButton(e.Button)); break;
      case PointerKind::Move: InputQueue::PushPointerMove(e.Position, e.Id); break;
      case PointerKind::Up: InputQueue::PushPointerUp(e.Position, e.Id, ToUiButton(e.Button)); break;
    }
  });
  window.Attach(runtime);
  runtime.AddHook(FramePhase::Render, [&backend] {
    backend.BeginFrame(Color::FromRgba8(24, 26, 34));
    WorldRenderer::RenderFrame(backend);
    UIRenderer::RenderFrame(backend);
    backend.EndFrame();
  });

  vorlen::scenes::RegisterAssetTypes();
  SoundManager sound(OpenAudioBackend());
  sound.AttachToRuntime(runtime);
  try {
    AssetDatabase::Instance().Load<Vorlen::GameAssets::AudioTableAsset>("Audio/AudioTable")->SetSoundManager(&sound);
  } catch (const std::exception& e) {
    Log::Error(std::string("The audio table could not be loaded: ") + e.what());
  }
  vorlen::scenes::RegisterScenes();
  std::string first = options.Scene.empty() ? vorlen::scenes::FirstSceneName() : options.Scene;
  if (SceneManager::IsRegistered(first)) SceneManager::LoadScene(first);
  else Log::Warning("No scene named '" + first + "' is registered; showing an empty screen");

  if (scripted) {
    runtime.Step(options.Frames);
    if (!options.Screenshot.empty() && !backend.SavePng(options.Screenshot)) {
      Log::Error("Could not save the screenshot to " + options.Screenshot);
      return 1;
    }
  } else {
    runtime.RunUntilQuit();
  }
  RenderBackend::SetCurrent(nullptr);
  return 0;
}
