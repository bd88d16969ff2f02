#include "platform/ui/UISystem.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/LayoutRebuilder.h"

namespace platform {
namespace {
// Owned by the installed hooks only: it expires when the Runtime that holds them is destroyed.
std::weak_ptr<int> g_installed;
}  // namespace

void UISystem::EnsureInstalled() {
  Runtime* runtime = Runtime::Current();
  if (runtime == nullptr || !g_installed.expired()) return;
  auto token = std::make_shared<int>(0);
  g_installed = token;
  // Pointer state from an earlier Runtime means nothing to this one.
  InputQueue::Clear();
  Input::Reset();
  runtime->AddHook(FramePhase::Input, [token] { RunInputPhase(); });
  runtime->AddHook(FramePhase::Layout, [token] { RunLayoutPhase(); });
}

void UISystem::RunInputPhase() {
  for (const PointerInputEvent& e : InputQueue::Drain()) {
    Input::Apply(e);
    if (EventSystem* system = EventSystem::Current()) system->ProcessEvent(e);
  }
}

void UISystem::RunLayoutPhase() {
  Canvas::UpdateAllScreenFits();
  LayoutRebuilder::Update();
}

}  // namespace platform
