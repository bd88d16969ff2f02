#pragma once
// Shared by the canvas UI tests: a backend that records what it is asked to draw (and measures
// text like the headless backend), and a fixture with a running Runtime, a full-screen overlay
// canvas and helpers that place elements.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputQueue.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

using namespace platform;

class RecordingBackend : public RenderBackend {
 public:
  struct Call {
    bool IsText = false;
    const Sprite* SpriteUsed = nullptr;
    Quad Corners{};
    Rect Uv;
    Color Tint;
    std::optional<Rect> Clip;
    std::string Text;
    Vec2 Origin;
    TextStyle Style;
  };

  explicit RecordingBackend(Vec2Int screen = {1080, 1920}) : _measure(screen) {}
  void SetScreenSize(Vec2Int size) { _measure.SetScreenSize(size); }

  Vec2Int ScreenSize() const override { return _measure.ScreenSize(); }
  void BeginFrame(Color) override { Calls.clear(); }
  void EndFrame() override {}
  void SetClip(std::optional<Rect> clip) override { _clip = clip; }
  void DrawSprite(const Sprite* sprite, const Quad& quad, Rect uv, Color tint, const Material*) override {
    Call c;
    c.SpriteUsed = sprite;
    c.Corners = quad;
    c.Uv = uv;
    c.Tint = tint;
    c.Clip = _clip;
    Calls.push_back(c);
  }
  void DrawText(std::string_view text, Vec2 origin, const TextStyle& style) override {
    Call c;
    c.IsText = true;
    c.Text = std::string(text);
    c.Origin = origin;
    c.Style = style;
    c.Tint = style.Tint;
    c.Clip = _clip;
    Calls.push_back(c);
  }
  Vec2 MeasureText(std::string_view text, const TextStyle& style) override { return _measure.MeasureText(text, style); }
  float Ascent(const TextStyle& style) override { return _measure.Ascent(style); }

  std::vector<Call> Calls;

 private:
  HeadlessBackend _measure;
  std::optional<Rect> _clip;
};

class UITest : public ::testing::Test {
 protected:
  UITest() {
    RenderBackend::SetCurrent(&backend);
    InputQueue::Clear();
  }
  ~UITest() override { RenderBackend::SetCurrent(nullptr); }

  // A root overlay canvas, scale 1 on the default 1080 x 1920 screen.
  Node* MakeCanvas(const std::string& name = "Canvas") {
    Node* node = Node::Create(name);
    RectTransform::Of(*node);
    node->AddComponent<Canvas>();
    return node;
  }

  static RectTransform& Place(Node* node, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
    RectTransform& r = RectTransform::Of(*node);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
    return r;
  }
  // A child pinned by its lower-left corner at a point of the parent's lower-left corner.
  static RectTransform& At(Node* parent, const std::string& name, Vec2 position, Vec2 size) {
    return Place(parent->CreateChild(name), {0, 0}, {0, 0}, {0, 0}, position, size);
  }

  static std::array<Vec2, 4> Corners(const RectTransform& r) {
    std::array<Vec2, 4> c;
    r.GetWorldCorners(c);
    return c;
  }

  // Presses, moves and releases as a player would; each call is one frame.
  void Press(Vec2 p, int id = 0, PointerButton b = PointerButton::Left) {
    InputQueue::PushPointerDown(p, id, b);
    runtime.Step();
  }
  void Move(Vec2 p, int id = 0) {
    InputQueue::PushPointerMove(p, id);
    runtime.Step();
  }
  void Release(Vec2 p, int id = 0, PointerButton b = PointerButton::Left) {
    InputQueue::PushPointerUp(p, id, b);
    runtime.Step();
  }

  RecordingBackend backend;
  Runtime runtime;
};

MATCHER_P2(NearVec, expected, tolerance, "") {
  return std::abs(arg.x - expected.x) <= tolerance && std::abs(arg.y - expected.y) <= tolerance;
}

inline ::testing::AssertionResult CornersNear(const std::array<Vec2, 4>& got, const std::array<Vec2, 4>& want,
                                              float tolerance = 1e-3f) {
  for (size_t i = 0; i < 4; ++i) {
    if (std::abs(got[i].x - want[i].x) > tolerance || std::abs(got[i].y - want[i].y) > tolerance) {
      return ::testing::AssertionFailure() << "corner " << i << " is (" << got[i].x << ", " << got[i].y
                                           << "), expected (" << want[i].x << ", " << want[i].y << ")";
    }
  }
  return ::testing::AssertionSuccess();
}

// Corners of an axis-aligned box, in the order bottom-left, top-left, top-right, bottom-right.
inline std::array<Vec2, 4> Box(float xmin, float ymin, float xmax, float ymax) {
  return {Vec2{xmin, ymin}, Vec2{xmin, ymax}, Vec2{xmax, ymax}, Vec2{xmax, ymin}};
}

}  // namespace uitest

namespace platform {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "Rect(x " << r.x << ", y " << r.y << ", w " << r.width << ", h " << r.height << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
}  // namespace platform
