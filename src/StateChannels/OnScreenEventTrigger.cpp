/*
 * Enabling caches the viewport and its box; each frame then rebuilds the content's box and either
 * restarts the dwell or lets it run until the response fires. The two boxes can be compared
 * because both are in the viewport's local space. The viewport's box is refreshed only on enable,
 * the content's on every update that has a viewport.
 */
#include "StateChannels/OnScreenEventTrigger.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/core/Time.h"

namespace Tesk::Tools {

void OnScreenEventTrigger::Awake() { platform::RectTransform::Of(GetNode()); }

void OnScreenEventTrigger::OnEnable() {
  if (!_viewport) {
    _viewport = nullptr;
    if (platform::RectTransform* content = Content.Get())
      _viewport = content->GetNode().Root()->GetComponent<platform::RectTransform>();
  }
  platform::RectTransform* viewport = _viewport.Get();
  if (viewport == nullptr) return;
  const platform::Rect r = viewport->GetRect();
  // From corner and size to centre and half-extents: x -50 with width 100 gives centre 0 and
  // extent 50.
  _viewportBounds = {{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0}, {r.width * 0.5f, r.height * 0.5f, 0}};
}

void OnScreenEventTrigger::Update() {
  platform::RectTransform* viewport = _viewport.Get();
  if (viewport == nullptr) return;

  const double now = platform::Time::TimeSinceStart();
  // The order matters: without content the && stops here, so the reset box is never compared.
  const bool inside = ComputeContentBounds(*viewport) && IsContentInside();
  if (!inside) {
    _lastOnScreenTime = now;
    _isOnScreenTriggered = false;
    return;
  }
  // The wait must be exceeded: last outside at 2.0 s with a 0.8 s wait, a frame at 2.5 returns and
  // one at 3.0 fires.
  if (_isOnScreenTriggered || now - _lastOnScreenTime <= OnScreenTime) return;
  // Marked before the call, so a response that throws does not fire again every frame.
  _isOnScreenTriggered = true;
  OnScreenEvent.Invoke();
}

bool OnScreenEventTrigger::ComputeContentBounds(const platform::RectTransform& viewport) {
  const platform::RectTransform* content = Content.Get();
  if (content == nullptr) {
    _contentBounds = {};
    return false;
  }
  content->GetWorldCorners(_corners);
  const platform::Affine2 worldToViewport = viewport.LocalToWorld().Inverse();
  platform::Vec2 min = worldToViewport.Apply(_corners[0]);
  platform::Vec2 max = min;
  // Under rotation any corner can be the extreme one, so all four are folded in.
  for (size_t i = 1; i < _corners.size(); ++i) {
    const platform::Vec2 p = worldToViewport.Apply(_corners[i]);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  _contentBounds = {platform::Vec3((min + max) * 0.5f), platform::Vec3((max - min) * 0.5f)};
  return true;
}

bool OnScreenEventTrigger::IsContentInside() const {
  const platform::Vec3 viewportMin = _viewportBounds.Min(), viewportMax = _viewportBounds.Max();
  const platform::Vec3 contentMin = _contentBounds.Min(), contentMax = _contentBounds.Max();
  return viewportMin.x <= contentMin.x && viewportMax.y >= contentMax.y && viewportMax.x >= contentMax.x &&
         viewportMin.y <= contentMin.y;
}

}  // namespace Tesk::Tools
