#pragma once
// A scripted player for scene and end-to-end tests: it finds controls by their node path, taps
// and drags them through the input queue as a person would, and waits for what a person waits
// for, failing the test with what it was waiting for when the wait runs out of frames.
//
//   ScenePlayer player(runtime);
//   ASSERT_TRUE(player.WaitForNode("Canvas/Shop/Buy"));
//   player.Tap("Canvas/Shop/Buy");
//   player.Drag(player.CenterOf("Canvas/Storage/Item"), player.CenterOf("Canvas/Backpack/Cell 12"));
//   ASSERT_TRUE(player.WaitUntil("the battle to start", [&] { return battle->IsPlaying(); }));
//
// A path names a root node of any loaded scene first, then descendants by name:
// "Canvas/Popups/Shop". Only nodes active in the hierarchy count as found, as only those can be
// seen and touched.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/util/Math.h"

namespace testsupport {

class ScenePlayer {
 public:
  // Frames a wait may take before it fails: at 60 frames a second, a minute of game.
  static constexpr int DefaultWaitFrames = 3600;

  explicit ScenePlayer(platform::Runtime& runtime) : _runtime(runtime) {}

  // The active node at the path, or null.
  static platform::Node* FindNode(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (int s = 0; s < platform::SceneManager::SceneCount(); ++s) {
      platform::Scene* scene = platform::SceneManager::GetSceneAt(s);
      if (scene == nullptr) continue;
      for (size_t r = 0; r < scene->RootCount(); ++r) {
        platform::Node* root = scene->GetRoot(r);
        if (root == nullptr || root->Name() != rootName) continue;
        platform::Node* found = rest.empty() ? root : root->Find(rest);
        if (found != nullptr && found->ActiveInHierarchy()) return found;
      }
    }
    return nullptr;
  }

  // The node at the path; a test failure naming the path when it is not there.
  static platform::Node* RequireNode(std::string_view path) {
    platform::Node* node = FindNode(path);
    if (node == nullptr) ADD_FAILURE() << "no active node at '" << path << "'";
    return node;
  }

  // Where a node's rectangle has its centre on the screen.
  static platform::Vec2 CenterOf(const platform::Node& node) {
    return platform::RectTransformUtility::ScreenBounds(platform::RectTransform::Of(const_cast<platform::Node&>(node)))
        .center();
  }
  static platform::Vec2 CenterOf(std::string_view path) {
    platform::Node* node = RequireNode(path);
    return node != nullptr ? CenterOf(*node) : platform::Vec2{};
  }

  // A tap: down in one frame, up in the next, as a finger that lifts at once.
  void Tap(platform::Vec2 at) {
    platform::InputQueue::PushPointerDown(at);
    _runtime.Step();
    platform::InputQueue::PushPointerUp(at);
    _runtime.Step();
  }
  bool Tap(std::string_view path) {
    platform::Node* node = RequireNode(path);
    if (node == nullptr) return false;
    Tap(CenterOf(*node));
    return true;
  }

  void Press(platform::Vec2 at, int pointerId = 0) {
    platform::InputQueue::PushPointerDown(at, pointerId);
    _runtime.Step();
  }
  void MoveTo(platform::Vec2 at, int pointerId = 0) {
    platform::InputQueue::PushPointerMove(at, pointerId);
    _runtime.Step();
  }
  void Release(platform::Vec2 at, int pointerId = 0) {
    platform::InputQueue::PushPointerUp(at, pointerId);
    _runtime.Step();
  }

  // A press at `from`, a move to `to` in `steps` frames, a release there.
  void Drag(platform::Vec2 from, platform::Vec2 to, int steps = 8) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
  }

  // Several fingers tapping at once: all down in one frame, all up in the next, finger i at
  // points[i] (pointer id i). The taps reach the controls in that order within each frame.
  void TapTogether(const std::vector<platform::Vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i) platform::InputQueue::PushPointerDown(points[i], static_cast<int>(i));
    _runtime.Step();
    for (size_t i = 0; i < points.size(); ++i) platform::InputQueue::PushPointerUp(points[i], static_cast<int>(i));
    _runtime.Step();
  }

  // The second touch, down and up while the first one holds (the right mouse button on a
  // desktop): turns an item that is being dragged.
  void SecondTouchTap(platform::Vec2 at) {
    platform::InputQueue::PushPointerDown(at, 0, platform::PointerButton::Right);
    _runtime.Step();
    platform::InputQueue::PushPointerUp(at, 0, platform::PointerButton::Right);
    _runtime.Step();
  }

  // Steps frames until the condition holds; a test failure naming what was awaited otherwise.
  bool WaitUntil(std::string_view what, const std::function<bool()>& condition, int maxFrames = DefaultWaitFrames) {
    if (_runtime.StepUntil(condition, maxFrames)) return true;
    ADD_FAILURE() << "timed out after " << maxFrames << " frames waiting for " << what;
    return false;
  }
  bool WaitForNode(std::string_view path, int maxFrames = DefaultWaitFrames) {
    return WaitUntil("node '" + std::string(path) + "' to be shown", [&] { return FindNode(path) != nullptr; }, maxFrames);
  }
  bool WaitForNodeGone(std::string_view path, int maxFrames = DefaultWaitFrames) {
    return WaitUntil("node '" + std::string(path) + "' to be gone", [&] { return FindNode(path) == nullptr; }, maxFrames);
  }
  bool WaitForScene(const std::string& name, int maxFrames = DefaultWaitFrames) {
    return WaitUntil("scene '" + name + "' to be active", [&] {
      platform::Scene* active = platform::SceneManager::GetActiveScene();
      return active != nullptr && active->Name() == name;
    }, maxFrames);
  }

  void Frames(int count) { _runtime.Step(count); }
  platform::Runtime& Runtime() { return _runtime; }

 private:
  platform::Runtime& _runtime;
};

}  // namespace testsupport
