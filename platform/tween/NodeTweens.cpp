/*
 * Starts tweens that read and write a node's transform through small lambdas. Moves and scales go
 * through Tweens::To, and Targeted then ties the result to the node. Rotations and jumps need
 * their own start-up or drawing step, so they fill a RotateTween or JumpTween core and pass it to
 * Register, which ties it to the node and adds it to the TweenManager. A null node is refused
 * before either path, with a warning and an empty Tween as the result.
 */
#include "platform/tween/NodeTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/ValueTween.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// The shortcuts capture the node pointer: the tween's target check runs before every call into
// the getter or setter, so the pointer is only used while the node is alive.
Tween Targeted(Tween tween, Node* node) {
  tween.SetTarget(node);
  return tween;
}

// True means the caller must return at once. This has to run before a tween is made, because the
// lambdas dereference the node without testing it.
bool Refuse(Node* node, const char* what) {
  if (node != nullptr) return false;
  Log::Warning(std::string(what) + ": no node; no tween started");
  return true;
}

// Turns an angle from the value found at start-up to End. The getter and setter must be set, and
// both in the same space, before the tween starts.
class RotateTween final : public detail::TweenCore {
 public:
  std::function<float()> Getter;
  std::function<void(float)> Setter;
  float Start = 0, End = 0;
  RotateMode Mode = RotateMode::Fast;

 protected:
  void Startup() override {
    Start = Getter();
    if (Mode == RotateMode::Fast) {
      // The end is rewritten as the equivalent angle nearest the start. From 350 to 10 the
      // difference of -340 becomes 20, so End becomes 370 and the node turns 20 degrees forward
      // instead of 340 back. The final angle can therefore lie outside 0 to 360.
      float delta = std::remainder(End - Start, 360.f);  // in [-180, 180]
      End = Start + delta;
    }
  }
  // Progress is passed on as it comes, without clamping here, so an ease that overshoots can turn
  // the node past End.
  void Render(float progress) override { Setter(detail::Interpolate(Start, End, progress)); }
  // Destroys the lambdas and what they hold. Neither Startup nor Render may run afterwards, since
  // calling an empty std::function throws.
  void ReleaseCaptures() override {
    Getter = nullptr;
    Setter = nullptr;
  }
};

// Moves along the straight line from Start to End and adds a height to y that depends only on
// progress. Start is read at start-up, while End, Power and Jumps are fixed when the tween is
// made.
class JumpTween final : public detail::TweenCore {
 public:
  std::function<Vec2()> Getter;
  std::function<void(Vec2)> Setter;
  Vec2 Start, End;
  float Power = 0;
  int Jumps = 1;

 protected:
  void Startup() override { Start = Getter(); }
  void Render(float progress) override {
    // The straight path takes the raw progress while the arcs below use a clamped one, so an
    // overshooting ease can slide the node past End but adds no extra arc.
    Vec2 base = detail::Interpolate(Start, End, progress);
    // Each arc is a parabola over its share of the flight: 0 at both feet, Power at the top.
    float p = std::clamp(progress, 0.f, 1.f) * static_cast<float>(Jumps);
    // The fraction is the place within the current arc. With 2 jumps, progress 0.25 gives p = 0.5
    // and the full Power, and progress 0.5 gives p = 1, which is back on the path between the
    // arcs.
    float u = p - std::floor(p);
    if (p >= static_cast<float>(Jumps)) u = 0;
    Setter({base.x, base.y + Power * 4 * u * (1 - u)});
  }
  void ReleaseCaptures() override {
    Getter = nullptr;
    Setter = nullptr;
  }
};

// Common last step for the two core types here. The core's own fields must already be filled in,
// and duration, ease and target are set before Add, so the manager receives a complete tween. The
// default ease is read now, so changing it later does not affect this tween.
template <class Core>
Tween Register(std::shared_ptr<Core> core, Node* node, float duration) {
  // A negative duration counts as 0.
  core->Duration = duration > 0 ? duration : 0;
  core->EaseKind = TweenManager::Instance().DefaultEase();
  core->Target = Handle<Object>(node);
  core->HasTarget = true;
  TweenManager::Instance().Add(core);
  return Tween(std::move(core));
}

Tween Rotate(Node* node, float endDegrees, float duration, RotateMode mode, bool world) {
  auto core = std::make_shared<RotateTween>();
  // Getter and setter are chosen as a pair: reading the start in one space and writing in the
  // other would make the node jump under a transformed parent.
  if (world) {
    core->Getter = [node] { return node->Rotation(); };
    core->Setter = [node](float d) { node->SetRotation(d); };
  } else {
    core->Getter = [node] { return node->LocalRotation(); };
    core->Setter = [node](float d) { node->SetLocalRotation(d); };
  }
  core->End = endDegrees;
  core->Mode = mode;
  return Register(std::move(core), node, duration);
}

Tween Jump(Node* node, Vec2 endValue, float jumpPower, int numJumps, float duration, bool world) {
  auto core = std::make_shared<JumpTween>();
  if (world) {
    core->Getter = [node] { return node->Position(); };
    core->Setter = [node](Vec2 p) { node->SetPosition(p); };
  } else {
    core->Getter = [node] { return node->LocalPosition(); };
    core->Setter = [node](Vec2 p) { node->SetLocalPosition(p); };
  }
  core->End = endValue;
  core->Power = jumpPower;
  // Zero or negative counts become one arc; with 0 the height would stay flat for the whole
  // flight.
  core->Jumps = std::max(numJumps, 1);
  return Register(std::move(core), node, duration);
}

}  // namespace

Tween DOLocalMove(Node* node, Vec2 endValue, float duration) {
  if (Refuse(node, "DOLocalMove")) return {};
  return Targeted(Tweens::To([node] { return node->LocalPosition(); },
                             [node](Vec2 p) { node->SetLocalPosition(p); }, endValue, duration),
                  node);
}

Tween DOLocalMoveX(Node* node, float endValue, float duration) {
  if (Refuse(node, "DOLocalMoveX")) return {};
  // The setter reads y afresh on each write and changes only x, so a DOLocalMoveY can run on the
  // same node at the same time. A captured y would undo the other tween's work.
  return Targeted(Tweens::To([node] { return node->LocalPosition().x; },
                             [node](float x) { node->SetLocalPosition({x, node->LocalPosition().y}); },
                             endValue, duration),
                  node);
}

Tween DOLocalMoveY(Node* node, float endValue, float duration) {
  if (Refuse(node, "DOLocalMoveY")) return {};
  return Targeted(Tweens::To([node] { return node->LocalPosition().y; },
                             [node](float y) { node->SetLocalPosition({node->LocalPosition().x, y}); },
                             endValue, duration),
                  node);
}

Tween DOMove(Node* node, Vec2 endValue, float duration) {
  if (Refuse(node, "DOMove")) return {};
  return Targeted(Tweens::To([node] { return node->Position(); }, [node](Vec2 p) { node->SetPosition(p); },
                             endValue, duration),
                  node);
}

Tween DOMoveX(Node* node, float endValue, float duration) {
  if (Refuse(node, "DOMoveX")) return {};
  // Holds the world y as it is at each write, not as it was when the tween began.
  return Targeted(Tweens::To([node] { return node->Position().x; },
                             [node](float x) { node->SetPosition({x, node->Position().y}); }, endValue, duration),
                  node);
}

Tween DOMoveY(Node* node, float endValue, float duration) {
  if (Refuse(node, "DOMoveY")) return {};
  return Targeted(Tweens::To([node] { return node->Position().y; },
                             [node](float y) { node->SetPosition({node->Position().x, y}); }, endValue, duration),
                  node);
}

Tween DOScale(Node* node, Vec2 endValue, float duration) {
  if (Refuse(node, "DOScale")) return {};
  return Targeted(Tweens::To([node] { return node->LocalScale(); }, [node](Vec2 s) { node->SetLocalScale(s); },
                             endValue, duration),
                  node);
}

// The null check is left to the overload it forwards to.
Tween DOScale(Node* node, float endValue, float duration) { return DOScale(node, Vec2{endValue, endValue}, duration); }

Tween DOScaleX(Node* node, float endValue, float duration) {
  if (Refuse(node, "DOScaleX")) return {};
  // Only the x scale is driven; y keeps whatever value it has at each write, so the two axes can
  // be tweened separately.
  return Targeted(Tweens::To([node] { return node->LocalScale().x; },
                             [node](float x) { node->SetLocalScale({x, node->LocalScale().y}); }, endValue, duration),
                  node);
}

Tween DOScaleY(Node* node, float endValue, float duration) {
  if (Refuse(node, "DOScaleY")) return {};
  return Targeted(Tweens::To([node] { return node->LocalScale().y; },
                             [node](float y) { node->SetLocalScale({node->LocalScale().x, y}); }, endValue, duration),
                  node);
}

Tween DORotate(Node* node, float endDegrees, float duration, RotateMode mode) {
  if (Refuse(node, "DORotate")) return {};
  // The last argument selects world rotation; DOLocalRotate passes false and otherwise takes the
  // same path.
  return Rotate(node, endDegrees, duration, mode, true);
}

Tween DOLocalRotate(Node* node, float endDegrees, float duration, RotateMode mode) {
  if (Refuse(node, "DOLocalRotate")) return {};
  return Rotate(node, endDegrees, duration, mode, false);
}

Tween DOJump(Node* node, Vec2 endValue, float jumpPower, int numJumps, float duration) {
  if (Refuse(node, "DOJump")) return {};
  return Jump(node, endValue, jumpPower, numJumps, duration, true);
}

Tween DOLocalJump(Node* node, Vec2 endValue, float jumpPower, int numJumps, float duration) {
  if (Refuse(node, "DOLocalJump")) return {};
  return Jump(node, endValue, jumpPower, numJumps, duration, false);
}

}  // namespace platform
